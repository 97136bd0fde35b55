// The plant's database routines (the catalog's RoutineDef) as functions of the PostgreSQL server, giving the
// embedded database's results. A routine A.B.C is the server function a.b_c; a procedure is a function
// returning void. The session's state lives in its own settings: quira.empresa (the company),
// quira.nls_date_format and quira.nls_numeric_characters (decimal then group character).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plantdb/catalog/Catalog.h"

namespace plantdb::server {

// The CREATE FUNCTION statements of every routine of the catalog, in the order they are to run. Throws
// std::logic_error when the catalog holds a routine, or an argument count of one, that the server does not
// define: the plant would otherwise install without it.
std::vector<std::string> routineStatements(const catalog::Catalog& catalog);

}  // namespace plantdb::server
