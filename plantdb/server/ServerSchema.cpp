// What the gate holds against, for the login role alone (any client, its own password):
// - plant rows: every plant table has row-level security; its one policy (for every command) passes only when
//   quira_gate.role_enabled() is true, wrapped in a sub-select so that it runs once per statement. SELECT,
//   UPDATE, DELETE and COPY TO see no row; INSERT fails the policy's check; COPY FROM is refused on a table
//   with row-level security; TRUNCATE, ALTER, DROP and CREATE in the plant schemas are not granted.
// - the gate: the login may call quira_gate.set_role and quira_gate.role_enabled and nothing else of it; the
//   hash and the enabled sessions live in quira_gate_private, on which the login has no right at all. Both
//   functions run as their definer with a fixed search path, so nothing the login creates is found by them.
// - an enabled session is its backend (pid) together with the backend's start time, so a later session that
//   gets the same pid is not enabled.
// It does not hold against the installing administrator, a superuser or the tables' owner (row-level
// security does not bind them), nor against a pooler that hands one server session to several clients.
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
constexpr std::string_view kGate = R"(
CREATE EXTENSION pgcrypto WITH SCHEMA quira_gate_private;
CREATE TABLE quira_gate_private.role_secret (
    role_name text PRIMARY KEY,
    hash text NOT NULL
);
CREATE TABLE quira_gate_private.enabled_session (
    pid integer NOT NULL,
    backend_start timestamp with time zone NOT NULL,
    role_name text NOT NULL,
    PRIMARY KEY (pid, backend_start, role_name)
);

-- Every statement on a plant table asks this once, the statements inside the plant's functions too: it is
-- PL/pgSQL so that its query is planned once per session, and it reads this backend's own start time
-- alone, not the whole pg_stat_activity view.
CREATE FUNCTION quira_gate.role_enabled() RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    RETURN EXISTS (
        SELECT 1
          FROM quira_gate_private.enabled_session e
         WHERE e.pid = pg_backend_pid()
           AND e.backend_start = (SELECT a.backend_start FROM pg_stat_get_activity(pg_backend_pid()) a)
           AND e.role_name = 'QUIRA_USER');
END
$$;

CREATE FUNCTION quira_gate.set_role(role text, password text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    wanted text := upper(role);
    stored text;
    started timestamp with time zone;
BEGIN
    SELECT s.hash INTO stored FROM quira_gate_private.role_secret s WHERE s.role_name = wanted;
    IF stored IS NULL OR password IS NULL
       OR quira_gate_private.crypt(password, stored) IS DISTINCT FROM stored THEN
        RAISE EXCEPTION USING ERRCODE = 'QR979',
            MESSAGE = format('missing or invalid password for role ''%s''', wanted);
    END IF;
    SELECT a.backend_start INTO started FROM pg_stat_activity a WHERE a.pid = pg_backend_pid();
    -- Sessions that have ended leave their rows behind; they go here, as no session can match them.
    DELETE FROM quira_gate_private.enabled_session e
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                        WHERE a.pid = e.pid AND a.backend_start = e.backend_start);
    INSERT INTO quira_gate_private.enabled_session VALUES (pg_backend_pid(), started, wanted)
        ON CONFLICT DO NOTHING;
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
// visit the table. The row security's check is a condition the planner cannot estimate, so it counts
// every plant table at half its rows and finds the joins around a chamber opening's items smaller than
// they are; only an index-only read of the items makes starting from them the cheapest plan it sees, as
// it is: the report's lots, totals and detail of one opening read its few hundred items instead of every
// carcass of the plant.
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
        return text;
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

void installPlant(PgConnection& connection, const catalog::Catalog& catalog, const InstallOptions& options) {
    const std::string login = escaped(connection, options.login, true);
    const std::string mark = escaped(connection, kPlantMark, false);
    const std::string verifier =
        escaped(connection, connection.passwordVerifier(options.password, options.login), false);

    const PgResult role = connection.execute(
        "SELECT coalesce(shobj_description(oid, 'pg_authid'), '') FROM pg_roles WHERE rolname = $1",
        {options.login});
    if (role.rowCount() == 0) {
        connection.execute("CREATE ROLE " + login + " LOGIN PASSWORD " + verifier);
        connection.execute("COMMENT ON ROLE " + login + " IS " + mark);
    } else if (role.single() == kPlantMark) {
        connection.execute("ALTER ROLE " + login + " LOGIN PASSWORD " + verifier);
    } else {
        throw std::runtime_error("role " + options.login +
                                 " exists and was not made by r10 demo-db; not changed");
    }
    // The passwords a session gives the gate arrive as bound parameters; they stay out of the server's log.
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
    connection.execute("SET LOCAL log_parameter_max_length = 0");
    connection.execute(
        "INSERT INTO quira_gate_private.role_secret "
        "VALUES ('QUIRA_USER', quira_gate_private.crypt($1, quira_gate_private.gen_salt('bf', 10)))",
        {options.rolePassword});

    connection.execute("GRANT USAGE ON SCHEMA quira_gate TO " + login);
    connection.execute(
        "GRANT EXECUTE ON FUNCTION quira_gate.role_enabled(), quira_gate.set_role(text, text) TO " + login);
    for (const auto& schema : plantSchemas()) {
        if (schema.starts_with("quira_gate"))
            continue;
        connection.execute("GRANT USAGE ON SCHEMA " + schema + " TO " + login);
        connection.execute("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + schema + " TO " +
                           login);
    }
    for (const auto& def : catalog.tables()) {
        if (!isPlantTable(def))
            continue;
        const std::string table = dialect::serverTableName(def);
        connection.execute("ALTER TABLE " + table + " ENABLE ROW LEVEL SECURITY");
        connection.execute(
            "CREATE POLICY quira_user ON " + table +
            " USING ((SELECT quira_gate.role_enabled())) WITH CHECK ((SELECT quira_gate.role_enabled()))");
    }
}

bool markNumberComparisonsLeakproof(PgConnection& connection) {
    if (connection.execute("SELECT rolsuper FROM pg_roles WHERE rolname = current_user").single() != "t")
        return false;
    for (const char* function :
         {"numeric_eq", "numeric_ne", "numeric_lt", "numeric_le", "numeric_gt", "numeric_ge"})
        connection.execute(std::string("ALTER FUNCTION pg_catalog.") + function +
                           "(numeric, numeric) LEAKPROOF");
    return true;
}

void analyzePlantTables(PgConnection& connection, const catalog::Catalog& catalog) {
    for (const auto& def : catalog.tables()) {
        if (isPlantTable(def))
            connection.execute("VACUUM (ANALYZE) " + dialect::serverTableName(def));
    }
}

}  // namespace plantdb::server
