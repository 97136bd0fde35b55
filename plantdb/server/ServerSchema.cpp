// What the gate holds against, for the login role alone (any client, its own password):
// - plant rows and routines: the login holds no right on the plant schemas, their tables or their routines,
//   and is no member of quira_user, which holds them all; every statement on the plant is "permission
//   denied" and SET ROLE quira_user is refused, by the server itself.
// - the gate: the login may call quira_gate.grant_role and quira_gate.revoke_role and nothing else of it; the
//   hash and the open grants live in quira_gate_private, on which the login has no right at all. Both
//   functions run as the installing administrator with a fixed search path, so nothing the login creates is
//   found by them. grant_role makes the login a member only after the role's password and only within its
//   transaction: a transaction that would commit the membership fails (a deferred check on open_grant), so
//   no other session ever sees it, and a session that ends mid-way aborts its transaction and keeps nothing.
// - the role, once set, lasts to the end of the session (or RESET ROLE), as Oracle's does: PostgreSQL
//   checks the membership when SET ROLE runs, and a parallel worker takes the leader's role unchecked.
// It does not hold against the installing administrator, a superuser or the tables' owner, nor against a
// pooler that hands one server session to several clients, nor against someone who can read the server's
// log where the server logs statements with their parameters and this administrator could not stop it for
// the login (demo-db warns then).
#include "plantdb/server/ServerSchema.h"

#include <algorithm>
#include <stdexcept>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/Token.h"
#include "plantdb/dialect/printer/ServerNames.h"
#include "plantdb/server/DialectFunctions.h"
#include "plantdb/server/ServerRoutines.h"

namespace plantdb::server {
namespace {

std::string columnList(const std::vector<std::string>& columns) {
    std::string text;
    for (const auto& column : columns)
        text += (text.empty() ? "" : ", ") + dialect::lowerAscii(column);
    return text;
}

std::string columnsOf(const catalog::TableDef& def) {
    std::string text;
    for (const auto& column : def.columns) {
        text += (text.empty() ? "" : ", ") + dialect::lowerAscii(column.name) + " " + serverType(column.type);
        // Oracle orders and compares text by its bytes (NLS_SORT BINARY), as the embedded database does;
        // a server whose database sorts in its language's order would put 'a' before 'B' and 'É' before
        // 'F'. An expression of a column takes the column's collation, so nearly every ORDER BY, MIN, MAX
        // and comparison of the plant's statements is binary through this alone.
        if (column.type.kind == ColumnKind::Text)
            text += " COLLATE \"C\"";
        if (!column.nullable)
            text += " NOT NULL";
    }
    if (!def.primaryKey.empty())
        text += ", PRIMARY KEY (" + columnList(def.primaryKey) + ")";
    return text;
}

bool isPlantTable(const catalog::TableDef& def) {
    return !def.schema.empty() && !def.sessionPrivate;
}

std::string escaped(PgConnection& connection, std::string_view text, bool identifier) {
    char* quoted = identifier ? PQescapeIdentifier(connection.handle(), text.data(), text.size())
                              : PQescapeLiteral(connection.handle(), text.data(), text.size());
    if (!quoted)
        throw DatabaseError("ORA-00911",
                            "invalid character: " + std::string(PQerrorMessage(connection.handle())));
    std::string result(quoted);
    PQfreemem(quoted);
    return result;
}

// The gate. A wrong password raises kWrongRolePasswordState, which the session reports as ORA-01979.
//
// grant_role makes the session's login a member of the role until revoke_role, in the same transaction,
// takes the membership back; between them the session sets the role, which PostgreSQL checks then and
// not again. Each grant is recorded in open_grant, whose deferred check refuses to commit a transaction
// that would leave the login a member: a grant that outlived its transaction would give the role to every
// later session of the login, password or not. open_grant never commits a row, so it is unlogged.
constexpr std::string_view kGate = R"(
CREATE EXTENSION pgcrypto WITH SCHEMA quira_gate_private;
CREATE TABLE quira_gate_private.role_secret (
    role_name text PRIMARY KEY,
    hash text NOT NULL
);
CREATE UNLOGGED TABLE quira_gate_private.open_grant (
    member oid NOT NULL,
    granted oid NOT NULL,
    PRIMARY KEY (member, granted)
);

CREATE FUNCTION quira_gate_private.refuse_open_grant() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = NEW.granted AND m.member = NEW.member) THEN
        RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege',
            MESSAGE = format('role %s was granted by quira_gate.grant_role and not revoked in its transaction',
                             NEW.granted::regrole);
    END IF;
    RETURN NULL;
END
$$;
CREATE CONSTRAINT TRIGGER revoked_by_commit AFTER INSERT ON quira_gate_private.open_grant
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION quira_gate_private.refuse_open_grant();

CREATE FUNCTION quira_gate.grant_role(role text, password text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    wanted text := upper(role);
    stored text;
    server_role oid;
    login oid;
BEGIN
    SELECT s.hash INTO stored FROM quira_gate_private.role_secret s WHERE s.role_name = wanted;
    IF stored IS NULL OR password IS NULL
       OR quira_gate_private.crypt(password, stored) IS DISTINCT FROM stored THEN
        RAISE EXCEPTION USING ERRCODE = 'QR979',
            MESSAGE = format('missing or invalid password for role ''%s''', wanted);
    END IF;
    SELECT r.oid INTO server_role FROM pg_roles r WHERE r.rolname = lower(wanted);
    SELECT r.oid INTO login FROM pg_roles r WHERE r.rolname = session_user;
    -- Sessions of one login enabling at once would change the same membership side by side and fail with
    -- "tuple concurrently updated"; the lock is held to the commit, past the revoke.
    PERFORM pg_advisory_xact_lock(hashtext('quira_gate.grant_role'), hashtext(session_user));
    -- A membership the login already holds is not the gate's: it is neither granted nor revoked here.
    IF EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = server_role AND m.member = login) THEN
        RETURN;
    END IF;
    EXECUTE format('GRANT %I TO %I', lower(wanted), session_user);
    INSERT INTO quira_gate_private.open_grant VALUES (login, server_role);
END
$$;

CREATE FUNCTION quira_gate.revoke_role() RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    granted oid;
BEGIN
    FOR granted IN
        DELETE FROM quira_gate_private.open_grant g
         WHERE g.member = (SELECT r.oid FROM pg_roles r WHERE r.rolname = session_user)
        RETURNING g.granted
    LOOP
        EXECUTE format('REVOKE %I FROM %I', (SELECT r.rolname FROM pg_roles r WHERE r.oid = granted),
                       session_user);
    END LOOP;
END
$$;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA quira_gate FROM PUBLIC;
REVOKE ALL ON SCHEMA quira_gate, quira_gate_private FROM PUBLIC;
)";

}  // namespace

std::vector<std::string> plantSchemas() {
    return {"quira",     "quira_pec", "quira_mat",  "quira_pcp",         "quira_fis",
            "quira_ven", "ora",       "quira_gate", "quira_gate_private"};
}

std::string serverType(const ColumnType& type) {
    switch (type.kind) {
        case ColumnKind::Integer:
        case ColumnKind::Decimal:
            if (type.precision == 0)
                return "numeric";
            if (type.scale == 0)
                return "numeric(" + std::to_string(type.precision) + ")";
            return "numeric(" + std::to_string(type.precision) + "," + std::to_string(type.scale) + ")";
        case ColumnKind::Text:
            return "varchar(" + std::to_string(type.size) + ")";
        case ColumnKind::DateTime:
            return "timestamp(0) without time zone";
        case ColumnKind::Binary:
            return "bytea";
    }
    throw DatabaseError("ORA-00902", "invalid datatype");
}

namespace {

// Columns an index carries besides its keys, so that the statements reading a table through it never
// visit the table: the report's lots, totals and detail of one chamber opening read its few hundred items
// from the index alone.
struct CoveringIndex {
    std::string_view table;  // SCHEMA.NAME
    std::vector<std::string> keys;
    std::vector<std::string> included;
};

const std::vector<CoveringIndex>& coveringIndexes() {
    static const std::vector<CoveringIndex> indexes{
        {"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM",
         {"ID_HISTORICO_ABERTURA_CAMARA", "BANDA"},
         {"ID_REGISTRO_ABATE", "VALOR_PH", "RESULTADO_CLASSIFICACAO"}},
    };
    return indexes;
}

std::string includedColumns(const catalog::TableDef& def, const std::vector<std::string>& keys) {
    for (const auto& index : coveringIndexes()) {
        if (index.table == def.schema + "." + def.name && index.keys == keys)
            return " INCLUDE (" + columnList(index.included) + ")";
    }
    return "";
}

}  // namespace

std::vector<std::string> tableStatements(const catalog::Catalog& catalog) {
    std::vector<std::string> statements;
    for (const auto& def : catalog.tables()) {
        if (!isPlantTable(def))
            continue;
        statements.push_back("CREATE TABLE " + dialect::serverTableName(def) + " (" + columnsOf(def) + ")");
        // Named by table and place: names made of the columns outgrow the server's 63 characters.
        for (std::size_t i = 0; i < def.indexes.size(); ++i) {
            statements.push_back("CREATE INDEX " + dialect::lowerAscii(def.name) + "_i" +
                                 std::to_string(i + 1) + " ON " + dialect::serverTableName(def) + " (" +
                                 columnList(def.indexes[i]) + ")" + includedColumns(def, def.indexes[i]));
        }
    }
    return statements;
}

std::string sessionTableStatement(const catalog::Catalog& catalog) {
    for (const auto& def : catalog.tables()) {
        if (!def.sessionPrivate)
            continue;
        std::string text = "CREATE TEMP TABLE " + dialect::lowerAscii(def.name) + " (" + columnsOf(def) + ")";
        for (std::size_t i = 0; i < def.indexes.size(); ++i) {
            text += "; CREATE INDEX " + dialect::lowerAscii(def.name) + "_i" + std::to_string(i + 1) +
                    " ON " + dialect::lowerAscii(def.name) + " (" + columnList(def.indexes[i]) + ")";
        }
        // The table is the login's, made before the role is set, so that no other session of the role may
        // drop it; the role uses it. A database without the plant's role still takes the login, as Oracle
        // does: the role is refused when it is set.
        return text + "; DO $grant$ BEGIN IF to_regrole('" + std::string(kPlantRole) +
               "') IS NOT NULL THEN GRANT SELECT, INSERT, UPDATE, DELETE ON " +
               dialect::lowerAscii(def.name) + " TO " + std::string(kPlantRole) + "; END IF; END $grant$";
    }
    throw std::logic_error("the catalog has no session-private table");
}

std::vector<std::string> existingPlantSchemas(PgConnection& connection) {
    std::string names;
    for (const auto& schema : plantSchemas())
        names += (names.empty() ? "" : ",") + schema;
    const PgResult rows = connection.execute(
        "SELECT nspname FROM pg_namespace WHERE nspname = ANY (string_to_array($1, ',')) ORDER BY nspname",
        {names});
    std::vector<std::string> existing;
    for (int row = 0; row < rows.rowCount(); ++row)
        existing.push_back(*rows.value(row, 0));
    return existing;
}

void dropPlantSchemas(PgConnection& connection) {
    const auto existing = existingPlantSchemas(connection);
    for (const auto& schema : existing) {
        const PgResult mark = connection.execute(
            "SELECT coalesce(obj_description(oid, 'pg_namespace'), '') FROM pg_namespace WHERE nspname = $1",
            {schema});
        if (mark.single() != kPlantMark)
            throw std::runtime_error("schema " + schema + " was not made by r10 demo-db; nothing dropped");
    }
    for (const auto& schema : existing)
        connection.execute("DROP SCHEMA " + schema + " CASCADE");
}

namespace {

// The schemas whose objects only the plant's role may use: all but the Oracle functions and the gate.
bool isRoleSchema(std::string_view schema) {
    return schema != "ora" && !schema.starts_with("quira_gate");
}

// A role of the plant: made when the cluster has none of that name, taken over when demo-db made it,
// refused when someone else did. attributes are what the role must have; one taken over is changed only
// when it lacks them (wanted says so), as changing the role's row while another database's installation
// changes it too fails with "tuple concurrently updated". Roles belong to the whole cluster, so that
// installation may also be making the same role at this moment: this CREATE then waits for its commit and
// fails, and the role is taken over as one made before.
void plantRole(PgConnection& connection, const std::string& name, const std::string& attributes,
               const std::string& wanted) {
    const std::string role = escaped(connection, name, true);
    const auto found = [&] {
        return connection.execute("SELECT coalesce(shobj_description(oid, 'pg_authid'), ''), " + wanted +
                                      " FROM pg_roles WHERE rolname = $1",
                                  {name});
    };
    PgResult existing = found();
    if (existing.rowCount() == 0) {
        connection.execute("SAVEPOINT plant_role");
        try {
            connection.execute("CREATE ROLE " + role + " " + attributes);
            connection.execute("COMMENT ON ROLE " + role + " IS " + escaped(connection, kPlantMark, false));
            connection.execute("RELEASE SAVEPOINT plant_role");
            return;
        } catch (const DatabaseError&) {
            connection.execute("ROLLBACK TO SAVEPOINT plant_role");
            existing = found();
            if (existing.rowCount() == 0)
                throw;
        }
    }
    if (existing.single() != kPlantMark)
        throw std::runtime_error("role " + name + " exists and was not made by r10 demo-db; not changed");
    if (existing.value(0, 1) != "t")
        connection.execute("ALTER ROLE " + role + " " + attributes);
}

}  // namespace

InstallResult installPlant(PgConnection& connection, const catalog::Catalog& catalog,
                           const InstallOptions& options) {
    const std::string login = escaped(connection, options.login, true);
    const std::string plantUser = escaped(connection, kPlantRole, true);
    const std::string mark = escaped(connection, kPlantMark, false);
    // The login's password is given again whatever it was; the plant's role may never log in.
    plantRole(connection, options.login,
              "LOGIN PASSWORD " +
                  escaped(connection, connection.passwordVerifier(options.password, options.login), false),
              "false");
    plantRole(connection, std::string(kPlantRole), "NOLOGIN", "NOT rolcanlogin");

    // The passwords a session gives the gate arrive as bound parameters; they stay out of the server's log
    // where this administrator may say so (only the server's own administrator may, by default).
    InstallResult result;
    result.parametersKeptOutOfLog =
        connection.execute("SELECT has_parameter_privilege('log_parameter_max_length', 'SET')").single() ==
        "t";
    if (result.parametersKeptOutOfLog)
        connection.execute("ALTER ROLE " + login + " SET log_parameter_max_length = 0");
    connection.execute("ALTER ROLE " + login + " SET log_parameter_max_length_on_error = 0");
    // The plant's tables are small and stay in the server's cache, where reading a page out of order costs
    // little more than reading the next one; at the default of 4 the planner reads a whole table rather
    // than look up the few hundred rows of one chamber opening by key.
    connection.execute("ALTER ROLE " + login + " SET random_page_cost = 1.1");

    for (const auto& schema : plantSchemas()) {
        connection.execute("CREATE SCHEMA " + schema);
        connection.execute("COMMENT ON SCHEMA " + schema + " IS " + mark);
    }
    for (const auto& statement : tableStatements(catalog))
        connection.execute(statement);
    for (const auto& statement : dialectFunctionStatements())
        connection.execute(statement);
    for (const auto& statement : routineStatements(catalog))
        connection.execute(statement);
    connection.execute(std::string(kGate));
    if (result.parametersKeptOutOfLog)
        connection.execute("SET LOCAL log_parameter_max_length = 0");
    connection.execute(
        "INSERT INTO quira_gate_private.role_secret "
        "VALUES ('QUIRA_USER', quira_gate_private.crypt($1, quira_gate_private.gen_salt('bf', 10)))",
        {options.rolePassword});

    // The login reaches the gate and the Oracle functions, and nothing of the plant; the role reaches the
    // plant, and the gate too, so that a session may give the role statement again.
    for (const std::string& grantee : {login, plantUser}) {
        connection.execute("GRANT USAGE ON SCHEMA quira_gate, ora TO " + grantee);
        connection.execute(
            "GRANT EXECUTE ON FUNCTION quira_gate.grant_role(text, text), quira_gate.revoke_role() TO " +
            grantee);
    }
    for (const auto& schema : plantSchemas()) {
        if (!isRoleSchema(schema))
            continue;
        connection.execute("GRANT USAGE ON SCHEMA " + schema + " TO " + plantUser);
        connection.execute("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + schema + " TO " +
                           plantUser);
        connection.execute("REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA " + schema + " FROM PUBLIC");
        connection.execute("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA " + schema + " TO " + plantUser);
    }
    return result;
}

void enableRole(PgConnection& connection, const std::string& role, const std::string& password) {
    const std::string serverRole = escaped(connection, dialect::lowerAscii(role), true);
    connection.execute("BEGIN");
    try {
        try {
            connection.execute("SELECT quira_gate.grant_role($1, $2)", {role, password});
        } catch (const DatabaseError& error) {
            // No gate here (no schema, or one of an earlier version without the function): no plant role.
            if (error.code() != "PG-3F000" && error.code() != "ORA-00904")
                throw;
            throw DatabaseError("ORA-01919", "role '" + role +
                                                 "' does not exist (this database holds no plant of this "
                                                 "version; r10 demo-db --server loads one)");
        }
        connection.execute("SET ROLE " + serverRole + "; SELECT quira_gate.revoke_role(); COMMIT");
    } catch (...) {
        // A failed step leaves the transaction open and aborted, and every later statement of the session
        // would fail with it; a failed COMMIT or a lost connection has ended it already. The error that
        // counts is the step's, so the rollback's own outcome is not looked at.
        const PGTransactionStatusType status = PQtransactionStatus(connection.handle());
        if (status == PQTRANS_INTRANS || status == PQTRANS_INERROR)
            PQclear(PQexec(connection.handle(), "ROLLBACK"));
        throw;
    }
}

void analyzePlantTables(PgConnection& connection, const catalog::Catalog& catalog) {
    for (const auto& def : catalog.tables()) {
        if (isPlantTable(def))
            connection.execute("VACUUM (ANALYZE) " + dialect::serverTableName(def));
    }
}

}  // namespace plantdb::server
