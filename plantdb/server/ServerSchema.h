// The plant on a PostgreSQL server: the schemas and tables of the catalog, the login role, and the gate
// that stands for Oracle's password-protected role QUIRA_USER. PostgreSQL's SET ROLE asks for no password,
// so the role is a check made by the server itself: every plant table has row-level security whose policy
// asks quira_gate.role_enabled(), which is true only in a session that has given quira_gate.set_role the
// role's password. The login alone sees no plant row and can write none, from any client.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/server/PgConnection.h"

namespace plantdb::server {

// The comment that marks a schema or role as made by the plant's installation; nothing without it is ever
// dropped or changed.
inline constexpr std::string_view kPlantMark = "made by r10 demo-db";

// The schemas of the plant's tables and routines, the Oracle functions (ora), then the gate's: quira_gate
// (what a session calls) and quira_gate_private (the role's hash and the enabled sessions, read only by the
// gate's functions).
std::vector<std::string> plantSchemas();

// The server's type of a catalog column type: numeric(p,s), varchar(n), timestamp(0), bytea.
std::string serverType(const ColumnType& type);

// CREATE TABLE and CREATE INDEX statements of the catalog's persistent plant tables.
std::vector<std::string> tableStatements(const catalog::Catalog& catalog);

// What a session runs after connecting to make its own staging table, from the catalog's session-private
// table: "CREATE TEMP TABLE clausula_in (...)" and the CREATE INDEX statements of its indexes, in one text
// (PgConnection::execute runs it as it has no parameters).
std::string sessionTableStatement(const catalog::Catalog& catalog);

// The plant schemas this database already holds (of plantSchemas()).
std::vector<std::string> existingPlantSchemas(PgConnection& connection);

// Drops the plant schemas the database holds. Throws std::runtime_error, dropping nothing, when one of them
// lacks kPlantMark: a schema of that name made by someone else is not ours to drop.
void dropPlantSchemas(PgConnection& connection);

struct InstallOptions {
    std::string login;         // the login role, lower case
    std::string password;      // the login's password; only its SCRAM verifier reaches the server
    std::string rolePassword;  // QUIRA_USER's password; kept on the server as a bcrypt hash
};

// Installs, in the current transaction of a database without plant schemas, the schemas, tables, routines,
// gate and login. A login role that exists gets the new password when it carries kPlantMark; one that does
// not is refused (std::runtime_error): it belongs to someone else.
void installPlant(PgConnection& connection, const catalog::Catalog& catalog, const InstallOptions& options);

// Row security lets an index serve a condition only when the condition's operator is leakproof, and
// PostgreSQL does not mark the comparisons of numeric so, although comparing two numbers raises no error
// and tells nothing but its result. The plant's keys are numeric (Oracle's NUMBER), so without the mark
// every lookup of a key reads its whole table: the busiest day's report takes minutes instead of seconds.
// Marks them (a change to the server's catalog, for every database of the cluster) when the connection's
// user is a superuser; false, changing nothing, otherwise.
bool markNumberComparisonsLeakproof(PgConnection& connection);

// Gathers the planner's statistics of every plant table, as a load of many rows needs, and marks its pages
// all-visible so that the planner counts an index-only read as one. Runs outside a transaction.
void analyzePlantTables(PgConnection& connection, const catalog::Catalog& catalog);

}  // namespace plantdb::server
