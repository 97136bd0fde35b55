// The declared type Oracle gives an expression, from the types of its parts (already bound):
// what a result column reports, and what the DATE rules of the rewrites test. Column
// references, routine calls and pseudo-columns are typed by the binder itself.
#pragma once

#include <optional>

#include "plantdb/Value.h"
#include "plantdb/dialect/parser/Ast.h"
#include "plantdb/dialect/rewrites/OracleFunctions.h"

namespace plantdb::dialect {

// builtin: the built-in function a Function node calls, nullptr otherwise. No type: a
// condition, NULL, or a value whose type cannot be known.
std::optional<ColumnType> expressionType(const ast::Expr& expr, const BuiltinFunction* builtin);

bool isDate(const ast::Expr& expr);

}  // namespace plantdb::dialect
