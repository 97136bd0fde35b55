// Builds the nodes the rewrites put in place of Oracle constructs: calls of the SQLite functions
// that carry Oracle's meaning (see Builtins.h), and parentheses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

ast::ExprPtr sqliteCall(std::string function, std::vector<ast::ExprPtr> args, ast::Position pos,
                        std::optional<ColumnType> type);
ast::ExprPtr parenthesized(ast::ExprPtr expr);

}  // namespace plantdb::dialect
