/*
 * Works out from the leaves up which expressions of a query block can never be NULL, and records
 * the answer on each node and, by position, for each output column. markNotNull first removes the
 * items that outer joins extend with NULLs and only then marks, since the marker trusts the
 * columns that remain. Anything not recognised counts as possibly NULL.
 */
#include "plantdb/dialect/rewrites/Nullability.h"

#include "plantdb/dialect/parser/AstWalk.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;

// Items extended with NULLs by an outer join: those a (+)-marked column of this block names.
void dropOuterJoined(const Expr& condition, NotNullColumns& columns) {
    if (condition.kind == ExprKind::Name && condition.outerJoin && condition.column &&
        condition.column->outerLevels == 0) {
        // One marked column removes the whole item, because an unmatched row has NULL in all of
        // its columns.
        columns.erase(condition.column->itemAlias);
    }
    forEachPart(condition, [&](const Expr& part) { dropOuterJoined(part, columns); });
}

class Marker {
public:
    explicit Marker(const NotNullColumns& columns) : columns_(columns) {}

    // Bottom-up over the expression's parts; a sub-query is left as its binding marked it.
    void mark(Expr& expr) const {
        // The parts come first because neverNull reads the marks on its arguments.
        for (auto& arg : expr.args)
            mark(*arg);
        if (expr.over) {
            for (auto& part : expr.over->partitionBy)
                mark(*part);
            for (auto& item : expr.over->orderBy)
                mark(*item.expr);
        }
        if (expr.caseOperand)
            mark(*expr.caseOperand);
        for (auto& [condition, result] : expr.whens) {
            mark(*condition);
            mark(*result);
        }
        if (expr.caseElse)
            mark(*expr.caseElse);
        expr.notNull = neverNull(expr);
    }

private:
    bool neverNull(const Expr& expr) const {
        switch (expr.kind) {
            case ExprKind::NumberLiteral:
                return true;
            case ExprKind::StringLiteral:
                return !expr.text.empty();
            case ExprKind::Name:
                return isNotNullColumn(expr);
            case ExprKind::Paren:
                return expr.args[0]->notNull;
            case ExprKind::Function:
                // One argument that is never NULL is enough: NVL(a, 0) is never NULL, whatever a
                // is.
                return isNvl(expr) && (expr.args[0]->notNull || expr.args[1]->notNull);
            // False is the cautious answer: it leaves a guard in place, while a wrong true would
            // let the DECODE rewrite drop the one that makes NULL match NULL.
            default:
                return false;
        }
    }

    // Only the block's own items: a correlated column may belong to an item that the outer
    // block's joins extend with NULLs.
    bool isNotNullColumn(const Expr& name) const {
        if (!name.column || name.column->rowid || name.column->outerLevels != 0)
            return false;
        const auto item = columns_.find(name.column->itemAlias);
        return item != columns_.end() && item->second.contains(name.column->column);
    }

    const NotNullColumns& columns_;
};

}  // namespace

// The call is no longer recognised once it has a SQLite name, so marking has to come before
// function mapping.
bool isNvl(const ast::Expr& expr) {
    return expr.kind == ExprKind::Function && expr.sqliteFunction.empty() && !expr.routine &&
           expr.name.size() == 1 && expr.name[0].normalized() == "NVL";
}

// The map is taken by value because outer-joined items are erased from it.
void markNotNull(ast::Query& query, NotNullColumns columns) {
    ast::QueryBlock& block = *query.block;
    if (block.where)
        dropOuterJoined(*block.where, columns);
    const Marker marker(columns);
    if (block.where)
        marker.mark(*block.where);
    for (auto& expr : block.groupBy)
        marker.mark(*expr);
    if (block.having)
        marker.mark(*block.having);
    for (auto& item : query.orderBy)
        marker.mark(*item.expr);
    // Rebuilt in select order, so that entry i describes output column i.
    query.notNullColumns.clear();
    for (auto& item : block.items) {
        marker.mark(*item.expr);
        query.notNullColumns.push_back(item.expr->notNull);
    }
}

void markCompoundNotNull(ast::Query& query) {
    query.notNullColumns.clear();
    for (std::size_t i = 0; i < query.columns.size(); ++i) {
        // Both branches must already be marked and have an entry for each column, as the index is
        // not checked.
        query.notNullColumns.push_back(query.left->notNullColumns[i] && query.right->notNullColumns[i]);
    }
}

}  // namespace plantdb::dialect
