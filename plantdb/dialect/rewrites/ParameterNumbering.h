// Numbers the bind parameters of a statement the way the session binds them: names compared
// without regard to case, one number per distinct name, in order of first use in the text.
#pragma once

#include <string>
#include <vector>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

// Sets Expr::parameterIndex on every parameter; returns the distinct names, upper case, name i
// having number i + 1. More than kMaxParameters names is ORA-03001 at the first one beyond.
std::vector<std::string> numberParameters(ast::Statement& statement);

}  // namespace plantdb::dialect
