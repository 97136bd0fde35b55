/*
 * Allocates function-call and parenthesis nodes, which take ownership of the expressions passed
 * in.
 */
#include "plantdb/dialect/rewrites/SqliteCall.h"

namespace plantdb::dialect {

ast::ExprPtr sqliteCall(std::string function, std::vector<ast::ExprPtr> args, ast::Position pos,
                        std::optional<ColumnType> type) {
    auto call = std::make_unique<ast::Expr>();
    call->kind = ast::ExprKind::Function;
    call->pos = pos;
    call->args = std::move(args);
    call->type = type;
    // The name is stored in sqliteFunction alone; the node's text is not set.
    call->sqliteFunction = std::move(function);
    return call;
}

ast::ExprPtr parenthesized(ast::ExprPtr expr) {
    auto paren = std::make_unique<ast::Expr>();
    paren->kind = ast::ExprKind::Paren;
    // Position and type are copied before expr is moved into args and becomes null.
    paren->pos = expr->pos;
    paren->type = expr->type;
    paren->args.push_back(std::move(expr));
    return paren;
}

}  // namespace plantdb::dialect
