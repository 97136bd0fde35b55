#include "plantdb/dialect/rewrites/CountedRowsRewrite.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/OracleFunctions.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;
using ast::ExprPtr;

struct Windows {
    std::vector<const Expr*> counts;
    bool readOtherRows = false;  // another window or a group function
};

// The block's own expression, not a sub-query in it.
void findWindows(const Expr& expr, Windows& windows) {
    if (isWholePartitionCount(expr)) {
        windows.counts.push_back(&expr);
    } else if (expr.over || isGroupFunction(expr)) {
        windows.readOtherRows = true;
    }
    forEachPart(expr, [&](const Expr& part) { findWindows(part, windows); });
}

// The items of the block (`depth` blocks out) whose columns the expression reads, sub-queries included.
void collectItems(const Expr& expr, int depth, std::set<std::string>& items) {
    if (expr.column && expr.column->outerLevels == depth && !expr.column->itemAlias.empty())
        items.insert(expr.column->itemAlias);
    forEachPart(expr, [&](const Expr& part) { collectItems(part, depth, items); });
    if (expr.query)
        forEachClause(*expr.query, [&](const Expr& part) { collectItems(part, depth + 1, items); });
}

ast::Identifier writtenAs(const std::string& name) {
    return {name, true, {}};
}

// A key column of a table item, named as the block names the item.
ExprPtr keyColumn(const ast::FromItem& table, const std::string& key, bool outerJoin) {
    auto expr = std::make_unique<Expr>();
    expr->kind = ExprKind::Name;
    expr->pos = table.pos;
    expr->name = table.alias ? std::vector<ast::Identifier>{*table.alias} : table.table;
    expr->name.push_back({key, false, table.pos});
    expr->column = ast::ColumnBinding{table.sqlAlias, key};
    expr->type = table.tableDef->findColumn(key)->type;
    expr->outerJoin = outerJoin;
    return expr;
}

// A column of the counted rows, named as the SQLite text names it, so that the tree reads as it runs.
ExprPtr viewColumn(const std::string& alias, const std::string& column, const ColumnType& type) {
    auto expr = std::make_unique<Expr>();
    expr->kind = ExprKind::Name;
    expr->name = {writtenAs(alias), writtenAs(column)};
    expr->column = ast::ColumnBinding{alias, column};
    expr->type = type;
    return expr;
}

ExprPtr binary(ast::BinaryOp op, ExprPtr left, ExprPtr right) {
    auto expr = std::make_unique<Expr>();
    expr->kind = ExprKind::Binary;
    expr->binaryOp = op;
    expr->pos = left->pos;
    expr->height = std::max(left->height, right->height) + 1;
    expr->args.push_back(std::move(left));
    expr->args.push_back(std::move(right));
    return expr;
}

ExprPtr countOfRows(const Expr& window) {
    auto count = std::make_unique<Expr>();
    count->kind = ExprKind::Function;
    count->pos = window.pos;
    count->name = window.name;
    count->star = true;
    count->type = window.type;
    count->notNull = true;
    return count;
}

// The table as the block reads it again, by key, for each group.
ast::FromItem readAgain(const ast::FromItem& table) {
    ast::FromItem item;
    item.pos = table.pos;
    item.table = table.table;
    item.alias = table.alias;
    item.tableDef = table.tableDef;
    item.sqlAlias = table.sqlAlias;
    return item;
}

class CountedRows : public AstVisitor {
public:
    void query(ast::Query& query) override {
        if (!query.block)
            return;
        ast::QueryBlock& block = *query.block;
        if (!block.distinct || !block.groupBy.empty() || block.having || readsOuterBlock(block))
            return;
        // A DISTINCT query is ordered only by what it selects, but its ORDER BY computes that again.
        std::vector<const Expr*> parts;
        for (const auto& item : block.items) {
            if (!item.expr)
                return;
            parts.push_back(item.expr.get());
        }
        for (const auto& item : query.orderBy)
            parts.push_back(item.expr.get());
        Windows windows;
        std::set<std::string> read;
        for (const Expr* part : parts) {
            findWindows(*part, windows);
            collectItems(*part, 0, read);
        }
        // Without a column read, the grouped query would give one row for no rows at all. With every item
        // read, each joined row is a group of its own: nothing is counted together, and every row would be
        // read again.
        if (windows.counts.empty() || windows.readOtherRows || read.empty() ||
            read.size() == block.from.size())
            return;
        std::vector<ast::FromItem> tables;
        for (const auto& item : block.from) {
            if (!read.count(item.sqlAlias))
                continue;
            if (item.subquery || !item.tableDef || item.tableDef->primaryKey.empty())
                return;
            tables.push_back(readAgain(item));
        }
        const Expr& window = *windows.counts.front();
        const ColumnType countType = window.type.value_or(ColumnType::number());
        const std::string alias = countRows(block, std::move(tables), window, countType);
        for (auto& item : block.items)
            sumCounts(*item.expr, alias, countType);
        for (auto& item : query.orderBy)
            sumCounts(*item.expr, alias, countType);
    }

private:
    // The block's FROM and WHERE move into the counted rows, which the block reads with its tables again;
    // returns the alias of the counted rows.
    std::string countRows(ast::QueryBlock& block, std::vector<ast::FromItem> tables, const Expr& window,
                          const ColumnType& countType) {
        const std::string alias = "$rows" + std::to_string(++views_);

        auto counted = std::make_unique<ast::Query>();
        counted->pos = block.pos;
        counted->block = std::make_unique<ast::QueryBlock>();
        ast::QueryBlock& rows = *counted->block;
        rows.pos = block.pos;
        ExprPtr joins;
        for (const ast::FromItem& table : tables) {
            for (const std::string& key : table.tableDef->primaryKey) {
                const std::string name = "K" + std::to_string(rows.items.size() + 1);
                const ColumnType type = table.tableDef->findColumn(key)->type;
                rows.items.push_back(
                    {table.pos, false, {}, keyColumn(table, key, false), writtenAs(name), name});
                rows.groupBy.push_back(keyColumn(table, key, false));
                counted->columns.push_back({name, type});
                counted->notNullColumns.push_back(false);
                ExprPtr same =
                    binary(ast::BinaryOp::Equal, keyColumn(table, key, true), viewColumn(alias, name, type));
                joins =
                    joins ? binary(ast::BinaryOp::And, std::move(joins), std::move(same)) : std::move(same);
            }
        }
        rows.items.push_back({window.pos, false, {}, countOfRows(window), writtenAs("N"), "N"});
        counted->columns.push_back({"N", countType});
        counted->notNullColumns.push_back(true);
        rows.from = std::move(block.from);
        rows.where = std::move(block.where);

        ast::FromItem view;
        view.pos = block.pos;
        view.subquery = std::move(counted);
        view.sqlAlias = alias;
        view.alias = writtenAs(alias);
        block.from.clear();
        block.from.push_back(std::move(view));
        for (auto& table : tables)
            block.from.push_back(std::move(table));
        block.where = std::move(joins);
        return alias;
    }

    // Each partition count becomes the sum of its groups' counts, over the same partition.
    static void sumCounts(Expr& expr, const std::string& alias, const ColumnType& countType) {
        if (isWholePartitionCount(expr)) {
            expr.name = {{"SUM", false, expr.pos}};
            expr.star = false;
            expr.args.push_back(viewColumn(alias, "N", countType));
            expr.height = std::max(expr.height, 2);
            return;
        }
        for (auto& arg : expr.args)
            sumCounts(*arg, alias, countType);
        if (expr.caseOperand)
            sumCounts(*expr.caseOperand, alias, countType);
        for (auto& [condition, result] : expr.whens) {
            sumCounts(*condition, alias, countType);
            sumCounts(*result, alias, countType);
        }
        if (expr.caseElse)
            sumCounts(*expr.caseElse, alias, countType);
    }

    int views_ = 0;
};

}  // namespace

void rewriteCountedRows(ast::Statement& statement) {
    CountedRows visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
