#include "plantdb/dialect/parser/AstWalk.h"

#include <algorithm>

#include <type_traits>

namespace plantdb::dialect {
namespace {

void walkAll(std::vector<ast::ExprPtr>& exprs, AstVisitor& visitor) {
    for (auto& expr : exprs)
        walk(expr, visitor);
}

void walkOrderBy(std::vector<ast::OrderItem>& items, AstVisitor& visitor) {
    for (auto& item : items)
        walk(item.expr, visitor);
    // Runs after the loop because the hook gets the vector itself: adding or dropping items cannot
    // disturb the iteration, and what it adds is not walked.
    visitor.orderBy(items);
}

void walkBlock(ast::QueryBlock& block, AstVisitor& visitor) {
    visitor.block(block);
    for (auto& item : block.from) {
        if (item.subquery)
            walk(*item.subquery, visitor);
        // Join condition, WHERE and HAVING may be null, as may the expression of a star item; walk
        // returns at once on null, so they need no test here.
        walk(item.leftJoinOn, visitor);
    }
    walk(block.where, visitor);
    walkAll(block.groupBy, visitor);
    walk(block.having, visitor);
    for (auto& item : block.items)
        walk(item.expr, visitor);
}

}  // namespace

void walk(ast::ExprPtr& expr, AstVisitor& visitor) {
    if (!expr)
        return;
    walkAll(expr->args, visitor);
    if (expr->query)
        walk(*expr->query, visitor);
    if (expr->over) {
        walkAll(expr->over->partitionBy, visitor);
        walkOrderBy(expr->over->orderBy, visitor);
    }
    walk(expr->caseOperand, visitor);
    for (auto& [condition, result] : expr->whens) {
        walk(condition, visitor);
        walk(result, visitor);
    }
    walk(expr->caseElse, visitor);
    // Comes last because the visitor may replace expr, which would free the node whose members are
    // read above.
    visitor.expression(expr);
}

void walk(ast::Query& query, AstVisitor& visitor) {
    visitor.query(query);
    if (query.block) {
        walkBlock(*query.block, visitor);
    } else {
        walk(*query.left, visitor);
        walk(*query.right, visitor);
    }
    walkOrderBy(query.orderBy, visitor);
}

void walk(ast::Statement& statement, AstVisitor& visitor) {
    // A statement type without a branch here, such as SetRole, is passed over silently, so a new
    // type that holds expressions needs its own branch.
    std::visit(
        [&](auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, ast::QueryPtr>) {
                walk(*s, visitor);
            } else if constexpr (std::is_same_v<S, ast::Insert>) {
                walkAll(s.values, visitor);
                if (s.query)
                    walk(*s.query, visitor);
            } else if constexpr (std::is_same_v<S, ast::Update>) {
                for (auto& assignment : s.assignments)
                    walk(assignment.second, visitor);
                walk(s.where, visitor);
            } else if constexpr (std::is_same_v<S, ast::Delete>) {
                walk(s.where, visitor);
            } else if constexpr (std::is_same_v<S, ast::Block>) {
                for (auto& call : s.calls)
                    walkAll(call.args, visitor);
            }
        },
        statement);
}

void forEachPart(const ast::Expr& expr, const std::function<void(const ast::Expr&)>& visit) {
    for (const auto& arg : expr.args)
        visit(*arg);
    if (expr.over) {
        for (const auto& part : expr.over->partitionBy)
            visit(*part);
        for (const auto& item : expr.over->orderBy)
            visit(*item.expr);
    }
    // Optional parts are tested first because the callback takes a reference and cannot be given
    // null.
    if (expr.caseOperand)
        visit(*expr.caseOperand);
    for (const auto& [condition, result] : expr.whens) {
        visit(*condition);
        visit(*result);
    }
    if (expr.caseElse)
        visit(*expr.caseElse);
}

void forEachClause(const ast::Query& query, const std::function<void(const ast::Expr&)>& visit) {
    if (query.block) {
        const ast::QueryBlock& block = *query.block;
        for (const auto& item : block.items) {
            if (item.expr)
                visit(*item.expr);
        }
        for (const auto& item : block.from) {
            if (item.leftJoinOn)
                visit(*item.leftJoinOn);
        }
        if (block.where)
            visit(*block.where);
        for (const auto& expr : block.groupBy)
            visit(*expr);
        if (block.having)
            visit(*block.having);
    } else {
        // Operands of a compound count as the query's own blocks; a UNION of two blocks reports
        // the left one's clauses, the right one's, then the shared ORDER BY.
        forEachClause(*query.left, visit);
        forEachClause(*query.right, visit);
    }
    for (const auto& item : query.orderBy)
        visit(*item.expr);
}

void forEachSelectItem(ast::Query& query, std::size_t index,
                       const std::function<void(ast::ExprPtr&)>& visit) {
    if (query.block) {
        // The index is not checked, so it must be valid in every branch. For a star item the
        // callback may receive a null pointer.
        visit(query.block->items[index].expr);
        return;
    }
    forEachSelectItem(*query.left, index, visit);
    forEachSelectItem(*query.right, index, visit);
}

bool callsRoutine(const ast::Expr& expr) {
    bool found = expr.routine != nullptr;
    forEachPart(expr, [&](const ast::Expr& part) { found = found || callsRoutine(part); });
    return found;
}

bool selectsRoutineCall(const ast::Query& view) {
    if (!view.block)
        return selectsRoutineCall(*view.left) || selectsRoutineCall(*view.right);
    for (const auto& item : view.block->items) {
        if (callsRoutine(*item.expr))
            return true;
    }
    return false;
}

namespace {

// The expression reads a block around the one `depth` blocks out.
bool readsOuterBlock(const ast::Expr& expr, int depth) {
    bool found = expr.column && expr.column->outerLevels > depth;
    forEachPart(expr, [&](const ast::Expr& part) { found = found || readsOuterBlock(part, depth); });
    if (expr.query)
        forEachClause(*expr.query,
                      [&](const ast::Expr& part) { found = found || readsOuterBlock(part, depth + 1); });
    return found;
}

}  // namespace

bool readsOuterBlock(const ast::QueryBlock& block) {
    if (block.where && readsOuterBlock(*block.where, 0))
        return true;
    return std::any_of(block.from.begin(), block.from.end(), [](const ast::FromItem& item) {
        return item.leftJoinOn && readsOuterBlock(*item.leftJoinOn, 0);
    });
}

}  // namespace plantdb::dialect
