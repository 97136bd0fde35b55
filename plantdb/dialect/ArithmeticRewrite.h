// Arithmetic that stays within Oracle's NUMBER and DATE. SQLite's + - * give infinity past the
// double's range (and NULL for the difference of two infinities) and accept any day count as a
// date; Oracle raises ORA-01426 "numeric overflow" past NUMBER's range and ORA-01841 outside its
// calendar. So a + b, a - b and a * b become ora_add, ora_sub and ora_mul, and where the result is a
// DATE (DATE + n, n + DATE, DATE - n) ora_date_add and ora_date_sub, which check every result at
// run time (see Builtins.h). A number literal beyond NUMBER's range (1E400) is refused here, with
// its position.
#pragma once

#include "plantdb/dialect/Ast.h"

namespace plantdb::dialect {

void rewriteArithmetic(ast::Statement& statement);

}  // namespace plantdb::dialect
