/*
 * Makes deep copies of expression and query trees, so that a copy can be changed or moved without
 * touching its source. The two clone functions call each other, since an expression may hold a
 * subquery and a query holds expressions. Fields are copied one by one: a field added to a node
 * type must be added here too, or copies silently lose it.
 */
#include "plantdb/dialect/AstClone.h"

namespace plantdb::dialect {
namespace {

// Optional children, such as a missing WHERE, stay null in the copy.
ast::ExprPtr cloneOrNull(const ast::ExprPtr& expr) {
    return expr ? clone(*expr) : nullptr;
}

// Order and length are kept; a null entry stays in its place.
std::vector<ast::ExprPtr> cloneAll(const std::vector<ast::ExprPtr>& exprs) {
    std::vector<ast::ExprPtr> copies;
    copies.reserve(exprs.size());
    for (const auto& expr : exprs)
        copies.push_back(cloneOrNull(expr));
    return copies;
}

std::vector<ast::OrderItem> cloneOrderBy(const std::vector<ast::OrderItem>& items) {
    std::vector<ast::OrderItem> copies;
    copies.reserve(items.size());
    for (const auto& item : items)
        copies.push_back({cloneOrNull(item.expr), item.descending, item.nullsFirst});
    return copies;
}

std::unique_ptr<ast::QueryBlock> cloneBlock(const ast::QueryBlock& block) {
    auto copy = std::make_unique<ast::QueryBlock>();
    copy->pos = block.pos;
    copy->distinct = block.distinct;
    for (const auto& item : block.items) {
        copy->items.push_back(
            {item.pos, item.star, item.qualifier, cloneOrNull(item.expr), item.alias, item.expressionName});
    }
    for (const auto& item : block.from) {
        // The reference stays valid because nothing else is added to copy->from before the next
        // round.
        ast::FromItem& from = copy->from.emplace_back();
        from.pos = item.pos;
        from.table = item.table;
        from.subquery = item.subquery ? clone(*item.subquery) : nullptr;
        from.alias = item.alias;
        from.tableDef = item.tableDef;
        from.sqlAlias = item.sqlAlias;
        from.leftJoinOn = cloneOrNull(item.leftJoinOn);
    }
    copy->where = cloneOrNull(block.where);
    copy->groupBy = cloneAll(block.groupBy);
    copy->having = cloneOrNull(block.having);
    return copy;
}

}  // namespace

// The caller owns the returned tree. Recursion goes as deep as the tree itself.
ast::ExprPtr clone(const ast::Expr& expr) {
    auto copy = std::make_unique<ast::Expr>();
    copy->kind = expr.kind;
    copy->pos = expr.pos;
    copy->height = expr.height;
    copy->text = expr.text;
    copy->name = expr.name;
    copy->args = cloneAll(expr.args);
    copy->query = expr.query ? clone(*expr.query) : nullptr;
    copy->negated = expr.negated;
    copy->distinct = expr.distinct;
    copy->star = expr.star;
    copy->outerJoin = expr.outerJoin;
    if (expr.over) {
        copy->over = std::make_unique<ast::WindowSpec>();
        copy->over->partitionBy = cloneAll(expr.over->partitionBy);
        copy->over->orderBy = cloneOrderBy(expr.over->orderBy);
    }
    copy->caseOperand = cloneOrNull(expr.caseOperand);
    for (const auto& [condition, result] : expr.whens) {
        copy->whens.emplace_back(cloneOrNull(condition), cloneOrNull(result));
    }
    copy->caseElse = cloneOrNull(expr.caseElse);
    // Type, routine and column come along, so a copy of an already resolved expression stays
    // resolved.
    copy->type = expr.type;
    copy->routine = expr.routine;
    copy->column = expr.column;
    copy->parameterIndex = expr.parameterIndex;
    copy->notNull = expr.notNull;
    copy->sqliteFunction = expr.sqliteFunction;
    return copy;
}

ast::QueryPtr clone(const ast::Query& query) {
    auto copy = std::make_unique<ast::Query>();
    copy->pos = query.pos;
    copy->height = query.height;
    // The block and the two operands of a set operator are each copied only where present.
    if (query.block)
        copy->block = cloneBlock(*query.block);
    copy->setOperator = query.setOperator;
    copy->left = query.left ? clone(*query.left) : nullptr;
    copy->right = query.right ? clone(*query.right) : nullptr;
    copy->orderBy = cloneOrderBy(query.orderBy);
    copy->columns = query.columns;
    copy->notNullColumns = query.notNullColumns;
    return copy;
}

}  // namespace plantdb::dialect
