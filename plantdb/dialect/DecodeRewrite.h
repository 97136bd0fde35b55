// DECODE(e, s1, r1, ..., [default]) becomes CASE WHEN (e) IS (s1) THEN r1 ... ELSE default END:
// DECODE finds NULL equal to NULL, which a simple CASE (an = test) would not; the first match
// wins, as in Oracle.
#pragma once

#include "plantdb/dialect/Ast.h"

namespace plantdb::dialect {

void rewriteDecode(ast::Statement& statement);

}  // namespace plantdb::dialect
