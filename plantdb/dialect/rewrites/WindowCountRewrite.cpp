/*
 * Replaces partition counts in the select list of a DISTINCT block by scalar sub-queries that look
 * the count up in a grouped copy of the block's FROM and WHERE. The visitor gets query blocks from
 * walk, checks through repeatable that their rows may be read twice, then goes down the select
 * items and swaps the counts it finds through groupedCount. The copyOf functions supply the second
 * FROM, WHERE and keys as separate trees. Column levels tie the parts together: copies keep
 * theirs, while the keys moved into the lookup are raised by one.
 */
#include "plantdb/dialect/rewrites/WindowCountRewrite.h"

#include <string>
#include <utility>

#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/OracleFunctions.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;
using ast::ExprPtr;

// Declared ahead because an expression can hold a query and a query holds expressions, so the two
// copies call each other.
ast::QueryPtr copyOf(const ast::Query& query);

// Copies field by field: a field added to Expr has to be added here too, or the grouped query
// silently loses it. Bindings and types are carried over as they stand, so the copy needs no
// binding of its own.
ExprPtr copyOf(const ExprPtr& expr) {
    if (!expr)
        return nullptr;
    auto copy = std::make_unique<Expr>();
    copy->kind = expr->kind;
    copy->pos = expr->pos;
    copy->height = expr->height;
    copy->text = expr->text;
    copy->binaryOp = expr->binaryOp;
    copy->unaryOp = expr->unaryOp;
    copy->name = expr->name;
    for (const auto& arg : expr->args)
        copy->args.push_back(copyOf(arg));
    if (expr->query)
        copy->query = copyOf(*expr->query);
    copy->negated = expr->negated;
    copy->distinct = expr->distinct;
    copy->star = expr->star;
    copy->outerJoin = expr->outerJoin;
    if (expr->over) {
        copy->over = std::make_unique<ast::WindowSpec>();
        for (const auto& key : expr->over->partitionBy)
            copy->over->partitionBy.push_back(copyOf(key));
        for (const auto& item : expr->over->orderBy)
            copy->over->orderBy.push_back({copyOf(item.expr), item.descending, item.nullsFirst});
    }
    copy->caseOperand = copyOf(expr->caseOperand);
    for (const auto& [condition, result] : expr->whens)
        copy->whens.emplace_back(copyOf(condition), copyOf(result));
    copy->caseElse = copyOf(expr->caseElse);
    copy->type = expr->type;
    copy->routine = expr->routine;
    copy->column = expr->column;
    copy->parameterIndex = expr->parameterIndex;
    copy->notNull = expr->notNull;
    copy->sqliteFunction = expr->sqliteFunction;
    copy->matchesNull = expr->matchesNull;
    return copy;
}

// sqlAlias is kept, so the columns copied with WHERE and the join conditions still find their item
// under the same name inside the grouped query.
ast::FromItem copyOf(const ast::FromItem& item) {
    ast::FromItem copy;
    copy.pos = item.pos;
    copy.table = item.table;
    if (item.subquery)
        copy.subquery = copyOf(*item.subquery);
    copy.alias = item.alias;
    copy.tableDef = item.tableDef;
    copy.sqlAlias = item.sqlAlias;
    copy.leftJoinOn = copyOf(item.leftJoinOn);
    return copy;
}

std::vector<ast::FromItem> copyOf(const std::vector<ast::FromItem>& from) {
    std::vector<ast::FromItem> copy;
    for (const auto& item : from)
        copy.push_back(copyOf(item));
    return copy;
}

// A query is either one block or a set operation over left and right; whichever part is absent
// stays null in the copy.
ast::QueryPtr copyOf(const ast::Query& query) {
    auto copy = std::make_unique<ast::Query>();
    copy->pos = query.pos;
    copy->height = query.height;
    if (query.block) {
        const ast::QueryBlock& block = *query.block;
        copy->block = std::make_unique<ast::QueryBlock>();
        copy->block->pos = block.pos;
        copy->block->distinct = block.distinct;
        for (const auto& item : block.items) {
            copy->block->items.push_back(
                {item.pos, item.star, item.qualifier, copyOf(item.expr), item.alias, item.expressionName});
        }
        copy->block->from = copyOf(block.from);
        copy->block->where = copyOf(block.where);
        for (const auto& key : block.groupBy)
            copy->block->groupBy.push_back(copyOf(key));
        copy->block->having = copyOf(block.having);
    }
    copy->setOperator = query.setOperator;
    if (query.left)
        copy->left = copyOf(*query.left);
    if (query.right)
        copy->right = copyOf(*query.right);
    for (const auto& item : query.orderBy)
        copy->orderBy.push_back({copyOf(item.expr), item.descending, item.nullsFirst});
    copy->columns = query.columns;
    copy->notNullColumns = query.notNullColumns;
    return copy;
}

// Whether the part, `depth` blocks below the block being rewritten, can be evaluated a second time for the
// grouped count: it reads no block around the rewritten one, and calls no database routine, which would
// then run twice per row, except in an inline view the SQLite text reads once however often it is written.
bool repeatable(const ast::Query& query, int depth);

// In a sub-query of WHERE depth is 1: a column with outerLevels 1 belongs to the rewritten block
// and passes, while outerLevels 2 reaches past it and fails. The copy stands two blocks further
// in, where that same level would point at the lookup instead of the block it meant.
bool repeatable(const Expr& expr, int depth) {
    if (expr.routine || (expr.column && expr.column->outerLevels > depth))
        return false;
    if (expr.query && !repeatable(*expr.query, depth + 1))
        return false;
    bool result = true;
    forEachPart(expr, [&](const Expr& part) { result = result && repeatable(part, depth); });
    return result;
}

bool repeatable(const ExprPtr& expr, int depth) {
    return !expr || repeatable(*expr, depth);
}

// A view for which selectsRoutineCall holds passes without a look inside; join conditions stand in
// the block itself and so keep its depth.
bool repeatable(const std::vector<ast::FromItem>& from, int depth) {
    for (const auto& item : from) {
        // An inline view reads no block around it (the binder refuses that).
        if (item.subquery && !selectsRoutineCall(*item.subquery) && !repeatable(*item.subquery, depth + 1))
            return false;
        if (!repeatable(item.leftJoinOn, depth))
            return false;
    }
    return true;
}

bool repeatable(const ast::Query& query, int depth) {
    // The branches of a set operation are blocks side by side, so both keep the same depth.
    if (!query.block)
        return repeatable(*query.left, depth) && repeatable(*query.right, depth);
    const ast::QueryBlock& block = *query.block;
    for (const auto& item : block.items) {
        if (!repeatable(item.expr, depth))
            return false;
    }
    for (const auto& key : block.groupBy) {
        if (!repeatable(key, depth))
            return false;
    }
    for (const auto& item : query.orderBy) {
        if (!repeatable(item.expr, depth))
            return false;
    }
    return repeatable(block.from, depth) && repeatable(block.where, depth) && repeatable(block.having, depth);
}

// The keys stand directly in the rewritten block, hence depth 0: a key column of an enclosing
// block, with outerLevels 1, rules the count out.
bool isCountOfPartition(const Expr& expr) {
    if (!isWholePartitionCount(expr))
        return false;
    for (const auto& key : expr.over->partitionBy) {
        if (key->query || !repeatable(*key, 0))
            return false;
    }
    return true;
}

// The same key one block further in, where the lookup compares it.
void moveInward(Expr& expr) {
    // Levels count blocks outward from where the name stands: a key column of the block has 0 and,
    // once inside the lookup's WHERE, needs 1 to mean the same row.
    if (expr.column)
        ++expr.column->outerLevels;
    for (auto& arg : expr.args)
        moveInward(*arg);
    if (expr.caseOperand)
        moveInward(*expr.caseOperand);
    for (auto& [condition, result] : expr.whens) {
        moveInward(*condition);
        moveInward(*result);
    }
    if (expr.caseElse)
        moveInward(*expr.caseElse);
}

// The alias has to equal the sqlAlias that groupedCount gives the view. The binding sets no outer
// level, as the column is read in the lookup block that holds the view.
ExprPtr columnOf(const std::string& alias, const std::string& column, const ColumnType& type) {
    auto expr = std::make_unique<Expr>();
    expr->kind = ExprKind::Name;
    // Named as the SQLite text names it, so that the tree reads as it runs.
    expr->name = {{alias, true, {}}, {column, true, {}}};
    expr->column = ast::ColumnBinding{alias, column};
    expr->type = type;
    return expr;
}

// A name the rewrite gives, written as the SQLite text spells it.
ast::Identifier writtenAs(const std::string& name) {
    return {name, true, {}};
}

// An expression left without a type is declared as NUMBER in the columns of the new queries.
ColumnType typeOf(const Expr& expr) {
    return expr.type.value_or(ColumnType::number());
}

class WindowCounts : public AstVisitor {
public:
    void block(ast::QueryBlock& block) override {
        // FROM and WHERE must both pass, as groupedCount copies the two whole.
        if (!block.distinct || !block.groupBy.empty() || block.having || !repeatable(block.from, 0) ||
            !repeatable(block.where, 0))
            return;
        // A group function without GROUP BY still turns the block into one group, so its windows
        // no longer count joined rows. The items are checked before the first is replaced, so a
        // refused block is left unchanged.
        for (const auto& item : block.items) {
            if (hasGroupFunction(*item.expr))
                return;
        }
        for (auto& item : block.items)
            replaceCounts(item.expr, block);
    }

private:
    // Reaches counts nested in an item, such as COUNT(*) OVER (...) * 2 or a CASE branch, and
    // takes the pointer by reference to swap the node in place. It does not enter expr->query,
    // whose counts belong to another block.
    void replaceCounts(ExprPtr& expr, const ast::QueryBlock& block) {
        if (isCountOfPartition(*expr)) {
            expr = groupedCount(std::move(expr), block);
            return;
        }
        for (auto& arg : expr->args)
            replaceCounts(arg, block);
        if (expr->caseOperand)
            replaceCounts(expr->caseOperand, block);
        for (auto& [condition, result] : expr->whens) {
            replaceCounts(condition, block);
            replaceCounts(result, block);
        }
        if (expr->caseElse)
            replaceCounts(expr->caseElse, block);
    }

    // COUNT(*) OVER (PARTITION BY a, b) gives a grouped query with items K1, K2, N and GROUP BY a,
    // b, and a lookup that selects N where K1 IS a AND K2 IS b. The scalar query returned takes
    // the window's place in the item.
    ExprPtr groupedCount(ExprPtr window, const ast::QueryBlock& block) {
        const std::string alias = "$count" + std::to_string(++counts_);
        std::vector<ExprPtr> keys = std::move(window->over->partitionBy);
        // Without its window the node is a plain COUNT(*), which serves below as the grouped
        // query's N.
        window->over.reset();

        auto grouped = std::make_unique<ast::Query>();
        grouped->block = std::make_unique<ast::QueryBlock>();
        ast::QueryBlock& groupedBlock = *grouped->block;
        // Copied rather than moved: the block still reads its own FROM and WHERE, and a second
        // count in it copies them again.
        groupedBlock.from = copyOf(block.from);
        groupedBlock.where = copyOf(block.where);

        auto lookup = std::make_unique<ast::Query>();
        lookup->block = std::make_unique<ast::QueryBlock>();
        ast::QueryBlock& lookupBlock = *lookup->block;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string name = "K" + std::to_string(i + 1);
            const ColumnType type = typeOf(*keys[i]);
            // Items, columns and notNullColumns are filled in step, so entry i describes the same
            // column in each; N follows after the keys.
            groupedBlock.groupBy.push_back(copyOf(keys[i]));
            groupedBlock.items.push_back({keys[i]->pos, false, {}, copyOf(keys[i]), writtenAs(name), name});
            grouped->columns.push_back({name, type});
            grouped->notNullColumns.push_back(keys[i]->notNull);

            auto same = std::make_unique<Expr>();
            same->kind = ExprKind::Binary;
            // With a plain = a row whose key is NULL would match no group and get NULL instead of
            // its count.
            same->binaryOp = ast::BinaryOp::NullSafeEqual;
            same->pos = keys[i]->pos;
            same->args.push_back(columnOf(alias, name, type));
            // The key itself moves into the lookup only after both copies are taken: copied after
            // the raise, they would point past the grouped block instead of at its own FROM.
            moveInward(*keys[i]);
            same->args.push_back(std::move(keys[i]));
            // Conditions are chained to the left: three keys give ((K1 AND K2) AND K3).
            if (lookupBlock.where) {
                auto both = std::make_unique<Expr>();
                both->kind = ExprKind::Binary;
                both->binaryOp = ast::BinaryOp::And;
                both->pos = same->pos;
                both->args.push_back(std::move(lookupBlock.where));
                both->args.push_back(std::move(same));
                lookupBlock.where = std::move(both);
            } else {
                lookupBlock.where = std::move(same);
            }
        }
        // Type, position, height and notNull are read off the window here, before it is moved into
        // the grouped items and can no longer be used.
        const ColumnType countType = typeOf(*window);
        auto count = std::make_unique<Expr>();
        count->kind = ExprKind::ScalarQuery;
        count->pos = window->pos;
        count->height = window->height + 2;
        count->type = countType;
        count->notNull = window->notNull;
        groupedBlock.items.push_back({window->pos, false, {}, std::move(window), writtenAs("N"), "N"});
        grouped->columns.push_back({"N", countType});
        grouped->notNullColumns.push_back(true);

        ast::FromItem groups;
        groups.subquery = std::move(grouped);
        groups.sqlAlias = alias;
        groups.alias = writtenAs(alias);
        lookupBlock.from.push_back(std::move(groups));
        lookupBlock.items.push_back(
            {count->pos, false, {}, columnOf(alias, "N", countType), writtenAs("N"), "N"});
        lookup->columns.push_back({"N", countType});
        lookup->notNullColumns.push_back(count->notNull);
        count->query = std::move(lookup);
        return count;
    }

    // Runs on across the blocks of a statement, so two views never share a name: $count1, then
    // $count2.
    int counts_ = 0;
};

}  // namespace

void rewriteWindowCounts(ast::Statement& statement) {
    WindowCounts visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
