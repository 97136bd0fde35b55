// The plant's tables and routines as the embedded database defines them, and the SQLite
// statements that create them.
#pragma once

#include <string>
#include <vector>

#include "plantdb/catalog/Catalog.h"

struct sqlite3;

namespace plantdb::catalog {

std::vector<TableDef> plantTables();
std::vector<RoutineDef> plantRoutines();

// CREATE TABLE / CREATE INDEX statements (SQLite) of every persistent table of the catalog.
std::vector<std::string> schemaStatements(const Catalog& catalog);
// CREATE TEMP TABLE statements of the session-private tables, run on each new session.
std::vector<std::string> sessionStatements(const Catalog& catalog);

// Registers the SQLite functions behind the catalog's database functions (RoutineDef::sqliteName)
// on a connection; state must outlive the connection. The functions keep prepared statements on
// the connection and finalize them from its close trace (sqlite3_trace_v2, SQLITE_TRACE_CLOSE), so
// the connection's owner installs no trace of its own and finalizes only its own statements
// before closing.
void registerRoutines(sqlite3* db, SessionState* state, const Catalog& catalog);

}  // namespace plantdb::catalog
