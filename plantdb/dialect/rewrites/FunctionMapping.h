// Oracle's functions, pseudo-columns and database routines become calls of the SQLite functions
// that carry their meaning: SUBSTR -> ora_substr, TO_CHAR of a date -> ora_date_to_char, NVL ->
// ifnull, SYSDATE -> ora_sysdate(), a routine -> its registered function; group functions keep
// their names. A routine named without parentheses becomes a call without arguments.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void mapFunctions(ast::Statement& statement);

}  // namespace plantdb::dialect
