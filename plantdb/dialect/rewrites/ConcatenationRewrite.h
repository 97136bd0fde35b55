// a || b || c becomes ora_concat(a, b, c): SQLite's || gives NULL for a NULL operand and prints
// numbers its own way, Oracle treats NULL as empty text and prints numbers as "7.5" or ".5".
// A DATE operand is first turned to text with the session's date format, as Oracle does.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteConcatenation(ast::Statement& statement);

}  // namespace plantdb::dialect
