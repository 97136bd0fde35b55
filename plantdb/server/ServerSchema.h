// The plant on a PostgreSQL server: the schemas and tables of the catalog, the login role, and the gate
// that stands for Oracle's password-protected role QUIRA_USER. PostgreSQL's SET ROLE asks for no password,
// so the role is a server role, quira_user, that holds every right on the plant and of which the login is
// no member; the gate's function grant_role makes the login a member for one transaction once it is given
// the role's password, the session sets the role in that transaction, and revoke_role takes the membership
// back before it commits. The login alone reads and writes no plant table, from any client.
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

// The server role that stands for QUIRA_USER. Roles belong to the whole cluster: the plants of several
// databases share it, each granting it the rights on its own objects.
inline constexpr std::string_view kPlantRole = "quira_user";

// The schemas of the plant's tables and routines, the Oracle functions (ora), then the gate's: quira_gate
// (what a session calls) and quira_gate_private (the role's hash and the open grants, read only by the
// gate's functions).
std::vector<std::string> plantSchemas();

// The server's type of a catalog column type: numeric(p,s), varchar(n), timestamp(0), bytea.
std::string serverType(const ColumnType& type);

// CREATE TABLE and CREATE INDEX statements of the catalog's persistent plant tables.
std::vector<std::string> tableStatements(const catalog::Catalog& catalog);

// What a session runs after connecting to make its own staging table, from the catalog's session-private
// table: "CREATE TEMP TABLE clausula_in (...)", the CREATE INDEX statements of its indexes and the grant
// that lets kPlantRole use it, in one text (PgConnection::execute runs it as it has no parameters).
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

struct InstallResult {
    // Whether the login's statements are logged without their parameters (log_parameter_max_length), which
    // only an administrator allowed to set that parameter can say for it: the role's password is one.
    bool parametersKeptOutOfLog = false;
};

// Installs, in the current transaction of a database without plant schemas, the schemas, tables, routines,
// gate, login and kPlantRole. A role of those names that exists is taken over when it carries kPlantMark
// (the login gets the new password); one that does not is refused (std::runtime_error): it belongs to
// someone else. The administrator needs CREATEROLE and the right to create schemas in the database, not
// to be a superuser.
InstallResult installPlant(PgConnection& connection, const catalog::Catalog& catalog,
                           const InstallOptions& options);

// Sets role (an Oracle role name, any case) in the session when password is the role's, in one transaction:
// grant_role, SET ROLE, revoke_role, COMMIT. A wrong password is ORA-01979 and leaves the session as it was,
// outside any transaction.
void enableRole(PgConnection& connection, const std::string& role, const std::string& password);

// Gathers the planner's statistics of every plant table, as a load of many rows needs, and marks its pages
// all-visible so that the planner counts an index-only read as one. Runs outside a transaction.
void analyzePlantTables(PgConnection& connection, const catalog::Catalog& catalog);

}  // namespace plantdb::server
