// Walks every part of a statement's tree, nested queries included, so that each rewrite states
// only what it changes and not how to reach it.
#pragma once

#include <functional>
#include <vector>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

class AstVisitor {
public:
    virtual ~AstVisitor() = default;

    // Called before the query's blocks and ORDER BY are walked, so a change it makes is walked too: for
    // a rewrite that changes a block together with the ORDER BY that sorts its rows.
    virtual void query(ast::Query&) {}
    // Called before the block's parts are walked, so a change it makes is walked too.
    virtual void block(ast::QueryBlock&) {}
    // Called after the expression's parts (nested queries included) were walked; may replace it.
    virtual void expression(ast::ExprPtr&) {}
    // Called for the ORDER BY of a query and of a window, after their expressions were walked.
    virtual void orderBy(std::vector<ast::OrderItem>&) {}
};

void walk(ast::Statement& statement, AstVisitor& visitor);
void walk(ast::Query& query, AstVisitor& visitor);
void walk(ast::ExprPtr& expr, AstVisitor& visitor);

// The expressions directly inside expr (arguments, CASE and window parts), not those of its
// sub-query.
void forEachPart(const ast::Expr& expr, const std::function<void(const ast::Expr&)>& visit);
// The expressions directly inside the query's own blocks (select list, join conditions, WHERE,
// GROUP BY, HAVING, ORDER BY), not those of inline views or of sub-queries within them.
void forEachClause(const ast::Query& query, const std::function<void(const ast::Expr&)>& visit);
// The expression of select item `index` in every block of the query (each branch of a compound), for a
// rewrite to replace.
void forEachSelectItem(ast::Query& query, std::size_t index, const std::function<void(ast::ExprPtr&)>& visit);

// The expression, or one directly inside it (not in a sub-query), calls a database routine.
bool callsRoutine(const ast::Expr& expr);
// A select item of the view (of any branch) calls a database routine: the SQLite text reads such an
// inline view once, into a common table expression, wherever it stands (SqlitePrinter.cpp).
bool selectsRoutineCall(const ast::Query& view);
// The block's join conditions or WHERE read a column of a block around it (its inline views never do: the
// binder refuses that).
bool readsOuterBlock(const ast::QueryBlock& block);

}  // namespace plantdb::dialect
