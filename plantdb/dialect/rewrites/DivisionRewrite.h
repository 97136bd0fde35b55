// a / b becomes ora_div(a, b): SQLite divides integers as integers (7 / 2 = 3), Oracle never
// truncates (3.5), and division by zero is ORA-01476 instead of SQLite's NULL.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteDivision(ast::Statement& statement);

}  // namespace plantdb::dialect
