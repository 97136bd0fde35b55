/*
 * Splits a SELECT DISTINCT block that calls functions in two: an inline view that selects the
 * distinct combinations of the columns it reads, and the block itself, which computes its
 * expressions from those rows. The functions then run once for each distinct combination instead
 * of once for each joined row. SELECT DISTINCT f(T.A), T.B becomes SELECT DISTINCT
 * f("$distinct1"."C1"), "$distinct1"."C2" over a view that holds the old FROM and WHERE. One pass
 * over the select list and ORDER BY collects the columns, the view is built from them, and a
 * second pass points the references at the view.
 */
#include "plantdb/dialect/rewrites/DistinctFirstRewrite.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/OracleFunctions.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;
using ast::ExprPtr;

// Every column reference of a part of the block, sub-queries included, with how many blocks further in
// than the block it stands.
using ColumnVisit = std::function<void(Expr&, int depth)>;

void visitColumns(ast::Query& query, int depth, const ColumnVisit& visit);

void visitColumns(Expr& expr, int depth, const ColumnVisit& visit) {
    if (expr.column)
        visit(expr, depth);
    for (auto& arg : expr.args)
        visitColumns(*arg, depth, visit);
    // A window in the block's own select list stops the rewrite before columns are visited there,
    // so these keys matter for windows inside its sub-queries.
    if (expr.over) {
        for (auto& key : expr.over->partitionBy)
            visitColumns(*key, depth, visit);
        for (auto& item : expr.over->orderBy)
            visitColumns(*item.expr, depth, visit);
    }
    if (expr.caseOperand)
        visitColumns(*expr.caseOperand, depth, visit);
    for (auto& [condition, result] : expr.whens) {
        visitColumns(*condition, depth, visit);
        visitColumns(*result, depth, visit);
    }
    if (expr.caseElse)
        visitColumns(*expr.caseElse, depth, visit);
    // A column belongs to the block being rewritten when its outerLevels equals the depth reached
    // here: T.A read inside a sub-query of the select list has outerLevels 1 and is visited at
    // depth 1.
    if (expr.query)
        visitColumns(*expr.query, depth + 1, visit);
}

// Optional parts such as WHERE, HAVING and a join condition may be null and are skipped.
void visitColumns(ExprPtr& expr, int depth, const ColumnVisit& visit) {
    if (expr)
        visitColumns(*expr, depth, visit);
}

void visitColumns(ast::Query& query, int depth, const ColumnVisit& visit) {
    // The branches of a compound stand at the compound's own depth, since the compound adds no
    // block of its own.
    if (!query.block) {
        visitColumns(*query.left, depth, visit);
        visitColumns(*query.right, depth, visit);
    } else {
        ast::QueryBlock& block = *query.block;
        for (auto& item : block.items)
            visitColumns(item.expr, depth, visit);
        // An inline view is a block further in, while the join condition beside it belongs to this
        // block.
        for (auto& item : block.from) {
            if (item.subquery)
                visitColumns(*item.subquery, depth + 1, visit);
            visitColumns(item.leftJoinOn, depth, visit);
        }
        visitColumns(block.where, depth, visit);
        for (auto& key : block.groupBy)
            visitColumns(key, depth, visit);
        visitColumns(block.having, depth, visit);
    }
    for (auto& item : query.orderBy)
        visitColumns(item.expr, depth, visit);
}

// The block's own expression (not a sub-query in it) reads other rows: a group function or a window.
bool readsOtherRows(const Expr& expr) {
    bool found = expr.over != nullptr || isGroupFunction(expr);
    forEachPart(expr, [&](const Expr& part) { found = found || readsOtherRows(part); });
    return found;
}

// Tells whether computing the expression is worth saving. A || counts as a call because
// rewriteConcatenation turns it into ora_concat; plain columns, and arithmetic on them, do not.
bool callsFunction(const Expr& expr) {
    bool found = expr.kind == ExprKind::Function ||
                 (expr.kind == ExprKind::Binary && expr.binaryOp == ast::BinaryOp::Concatenate);
    forEachPart(expr, [&](const Expr& part) { found = found || callsFunction(part); });
    return found;
}

// Key of the map from a column to its name in the view: two references to the same column of the
// same item are equal here and share one name.
struct Source {
    std::string itemAlias;
    std::string column;
    bool operator<(const Source& other) const {
        return std::tie(itemAlias, column) < std::tie(other.itemAlias, other.column);
    }
};

class DistinctFirst {
public:
    // Starts from the queries and expressions of each kind of statement; an INSERT may have a
    // query or a list of values.
    void statement(ast::Statement& statement) {
        std::visit(
            [&](auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, ast::QueryPtr>) {
                    query(*s);
                } else if constexpr (std::is_same_v<S, ast::Insert>) {
                    if (s.query)
                        query(*s.query);
                    for (auto& value : s.values)
                        expressions(*value);
                } else if constexpr (std::is_same_v<S, ast::Update>) {
                    for (auto& assignment : s.assignments)
                        expressions(*assignment.second);
                    if (s.where)
                        expressions(*s.where);
                } else if constexpr (std::is_same_v<S, ast::Delete>) {
                    if (s.where)
                        expressions(*s.where);
                }
            },
            statement);
    }

private:
    void query(ast::Query& q) {
        if (!q.block) {
            branches(*q.left);
            branches(*q.right);
        } else {
            // The block is rewritten before its parts are visited, so the visit also goes into the
            // new view. The view selects only plain columns and is not split again, but the
            // sub-queries in the FROM and WHERE it took over still get their turn.
            rewrite(q);
            blockParts(*q.block);
        }
        for (auto& item : q.orderBy)
            expressions(*item.expr);
    }

    // A branch of a compound keeps its block; what it holds may still be rewritten.
    void branches(ast::Query& q) {
        if (q.block) {
            blockParts(*q.block);
            for (auto& item : q.orderBy)
                expressions(*item.expr);
        } else {
            query(q);
        }
    }

    void blockParts(ast::QueryBlock& block) {
        for (auto& item : block.from) {
            if (item.subquery)
                query(*item.subquery);
            if (item.leftJoinOn)
                expressions(*item.leftJoinOn);
        }
        for (auto& item : block.items)
            expressions(*item.expr);
        if (block.where)
            expressions(*block.where);
        if (block.having)
            expressions(*block.having);
    }

    void expressions(Expr& expr) {
        if (expr.query)
            query(*expr.query);
        for (auto& arg : expr.args)
            expressions(*arg);
        if (expr.caseOperand)
            expressions(*expr.caseOperand);
        for (auto& [condition, result] : expr.whens) {
            expressions(*condition);
            expressions(*result);
        }
        if (expr.caseElse)
            expressions(*expr.caseElse);
    }

    void rewrite(ast::Query& q) {
        ast::QueryBlock& block = *q.block;
        // FROM and WHERE move into an inline view, which cannot refer to a block around it.
        // Grouping is left alone because it depends on how many joined rows there are.
        if (!block.distinct || !block.groupBy.empty() || block.having || readsOuterBlock(block))
            return;
        bool computes = false;
        for (const auto& item : block.items) {
            // A count or a window over the distinct rows would miss the copies: three equal joined
            // rows would count as one.
            if (readsOtherRows(*item.expr))
                return;
            computes = computes || callsFunction(*item.expr);
        }
        if (!computes)
            return;

        // The block's columns its select list and ORDER BY read, in order of first use.
        std::map<Source, std::string> names;
        // These point into the select list and ORDER BY, which stay in place; their names and
        // bindings must be read before the second pass overwrites them.
        std::vector<const Expr*> firstUses;
        bool rowid = false;
        const ColumnVisit collect = [&](Expr& column, int depth) {
            const ast::ColumnBinding& c = *column.column;
            if (c.outerLevels != depth || c.itemAlias.empty())
                return;
            rowid = rowid || c.rowid;
            // The name is made from the size before insertion, and a repeated column adds nothing,
            // so T.A, T.B, T.A gives C1, C2 and no gap.
            if (names.emplace(Source{c.itemAlias, c.column}, "C" + std::to_string(names.size() + 1)).second)
                firstUses.push_back(&column);
        };
        for (auto& item : block.items)
            visitColumns(item.expr, 0, collect);
        for (auto& item : q.orderBy)
            visitColumns(item.expr, 0, collect);
        // A block that reads a rowid keeps its form, and one that reads no column would leave the
        // view without a select list.
        if (rowid || names.empty())
            return;

        // The counter runs on through the whole statement, so two rewritten blocks never share an
        // alias.
        const std::string alias = "$distinct" + std::to_string(++views_);
        auto rows = std::make_unique<ast::Query>();
        rows->pos = q.pos;
        rows->block = std::make_unique<ast::QueryBlock>();
        ast::QueryBlock& rowsBlock = *rows->block;
        rowsBlock.pos = block.pos;
        // The outer block stays DISTINCT as well, because different column values can give the
        // same result, as UPPER does for 'a' and 'A'.
        rowsBlock.distinct = true;
        for (const Expr* use : firstUses) {
            const std::string& name = names.at(Source{use->column->itemAlias, use->column->column});
            auto column = std::make_unique<Expr>();
            column->kind = ExprKind::Name;
            column->pos = use->pos;
            column->name = use->name;
            // The reference may have come from a sub-query, but here it stands in the view's own
            // select list, so the binding is made anew without the outer level.
            column->column = ast::ColumnBinding{use->column->itemAlias, use->column->column};
            column->type = use->type;
            column->notNull = use->notNull;
            rows->columns.push_back({name, use->type.value_or(ColumnType::number())});
            rows->notNullColumns.push_back(use->notNull);
            rowsBlock.items.push_back(
                {use->pos, false, {}, std::move(column), ast::Identifier{name, true, {}}, name});
        }
        rowsBlock.from = std::move(block.from);
        rowsBlock.where = std::move(block.where);

        // Uses the same test and visits the same expressions as the collecting pass, so names.at
        // finds every column. The depth is kept as the outer level, because the view takes the
        // place of the old items in the same block.
        const ColumnVisit rebind = [&](Expr& column, int depth) {
            ast::ColumnBinding& c = *column.column;
            if (c.outerLevels != depth || c.itemAlias.empty())
                return;
            c = ast::ColumnBinding{alias, names.at(Source{c.itemAlias, c.column}), false, depth};
            // Named as the SQLite text names it, so that the tree reads as it runs.
            column.name = {{alias, true, {}}, {c.column, true, {}}};
        };
        for (auto& item : block.items)
            visitColumns(item.expr, 0, rebind);
        for (auto& item : q.orderBy)
            visitColumns(item.expr, 0, rebind);

        // A vector that was moved from is not guaranteed to be empty, so it is cleared before the
        // view becomes the only item. The WHERE pointer is null after its move, so the filter runs
        // in the view alone.
        block.from.clear();
        ast::FromItem distinctRows;
        distinctRows.pos = block.pos;
        distinctRows.subquery = std::move(rows);
        distinctRows.sqlAlias = alias;
        distinctRows.alias = ast::Identifier{alias, true, {}};
        block.from.push_back(std::move(distinctRows));
    }

    int views_ = 0;
};

}  // namespace

void rewriteDistinctFirst(ast::Statement& statement) {
    DistinctFirst().statement(statement);
}

}  // namespace plantdb::dialect
