// Writes the PostgreSQL text of a bound statement rewritten with the server's rules. It knows the
// server's spelling only: the object names of ServerNames.h, every select item with its Oracle result
// name, $N parameters, EXCEPT for MINUS, comma-joined items as CROSS JOIN (so that a LEFT JOIN's
// condition may name any item before it, as in SQLite), DUAL as a one-row sub-query, the dividend of /
// as numeric (7 / 2 is 3.5) and its divisor checked for zero (ORA-01476), DATE arithmetic as calls of
// the ora functions, LIKE without an escape character unless one is written, and the SQLite functions
// the rewrites name as the server's ora.* functions (plantdb/server/DialectFunctions.h).
#pragma once

#include <string>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

std::string printPostgres(const ast::Query& query);
std::string printPostgres(const ast::Insert& insert);
std::string printPostgres(const ast::Update& update);
std::string printPostgres(const ast::Delete& remove);

// "SELECT schema.procedure(<arg1>, ...)", the statement that runs a procedure of a block.
std::string printPostgresCall(const ast::Call& call);

}  // namespace plantdb::dialect
