// Arithmetic that stays within Oracle's NUMBER and DATE. SQLite's + - * give infinity past the
// double's range (and NULL for the difference of two infinities) and accept any day count as a
// date; Oracle raises ORA-01426 "numeric overflow" past NUMBER's range and ORA-01841 outside its
// calendar. So a chain of + and - becomes one call of ora_sum with its signs (a - b + c is
// ora_sum('-+', a, b, c)), or of ora_date_sum where the result is a DATE (DATE + n, n + DATE,
// DATE - n), and a chain of * one call of ora_mul; they check every partial result at run time
// (see Builtins.h). A chain longer than a SQLite call takes nests a call per 126 operands or so.
// A number literal beyond NUMBER's range (1E400) is refused here, with its position.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteArithmetic(ast::Statement& statement);

}  // namespace plantdb::dialect
