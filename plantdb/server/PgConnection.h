// One session on a PostgreSQL server through libpq, with the server's failures turned into the
// Oracle-style errors of the rest of the plant database (plantdb::DatabaseError). The connection text
// names the server only: the user and the password come apart from it, so that a secret never sits in a
// text that is shown, stored or logged. With no user or password given, libpq finds them as PostgreSQL's
// own tools do (PGUSER, PGPASSWORD, the password file, the Unix socket's peer).
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/LruCache.h"

namespace plantdb::server {

// How long a connect may take before it fails with ORA-12170: long enough for a loaded server across a
// network, short enough that a workstation pointed at a dead address is told so before its user gives up.
// A connection text may ask for less with connect_timeout, never for more.
inline constexpr int kConnectTimeoutSeconds = 10;

// The SQLSTATE the server's role gate raises for a wrong role password (ServerSchema).
inline constexpr std::string_view kWrongRolePasswordState = "QR979";

// The SQLSTATEs the plant's routines on the server raise for Oracle's ORA-06502 (numeric or value error) and
// ORA-01426 (numeric overflow) (ServerRoutines).
inline constexpr std::string_view kNumericOrValueErrorState = "QR502";
inline constexpr std::string_view kNumericOverflowState = "QR426";

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// The rows of a statement, in libpq's text form.
class PgResult {
public:
    explicit PgResult(ResultPtr result) : result_(std::move(result)) {}

    int rowCount() const { return PQntuples(result_.get()); }
    int columnCount() const { return PQnfields(result_.get()); }
    // Nothing for NULL.
    std::optional<std::string> value(int row, int column) const;
    // The value of the first column of the first row; throws when there is none or it is NULL.
    std::string single() const;
    // The server's type of a column (its pg_type identifier).
    Oid columnType(int column) const { return PQftype(result_.get(), column); }
    // The rows an INSERT, UPDATE or DELETE changed.
    std::int64_t rowsAffected() const;

private:
    ResultPtr result_;
};

using TextParameters = std::vector<std::optional<std::string>>;  // $1, $2, ...; nothing is NULL

// A parameter in its text form with the type the server reads it as (a pg_type identifier; 0 lets the
// server infer it from the statement).
struct TypedParameter {
    std::optional<std::string> text;  // nothing is NULL
    Oid type = 0;
};
using TypedParameters = std::vector<TypedParameter>;

class PgConnection {
public:
    // Sees every statement a connection of this process runs, with its parameters, before it runs: for a
    // benchmark that sends the same statements again straight through libpq. One at a time; none by default.
    using StatementObserver = std::function<void(const std::string& sql, const TypedParameters& parameters)>;
    static void observeStatements(StatementObserver observer);

    // conninfo is a libpq connection text ("host=... dbname=...") or URI ("postgresql://host/db"). A password
    // inside it is refused (ORA-01017 before any connect is tried). user and password, when given, win over
    // whatever libpq would find. Throws DatabaseError: ORA-12541 unreachable server (host and port named),
    // ORA-01017 user or password refused, ORA-12170 no answer within kConnectTimeoutSeconds, ORA-12154 a
    // connection text libpq cannot read, ORA-12514 any other refusal with the server's message.
    PgConnection(const std::string& conninfo, const std::optional<std::string>& user,
                 const std::optional<std::string>& password);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement (several when it has no parameters) and returns its last result. Errors: the
    // server's message, coded by serverErrorCode, or the Oracle error a plant function raised (its message
    // starts with the code); a session that has lost its server, ORA-03113.
    PgResult execute(const std::string& sql, const TextParameters& parameters = {});
    // The same with each parameter's type given, so the server never has to guess it from the statement.
    PgResult executeTyped(const std::string& sql, const TypedParameters& parameters);

    // Runs one statement and hands each row it yields to eachRow as a result of one row, while the server
    // is still sending the next (libpq's single-row mode), so that a result of any size passes through in
    // the same memory. Returns the rows an INSERT, UPDATE or DELETE changed. What eachRow throws cancels
    // the statement on the server and leaves here; the connection stays usable.
    //
    // A statement without parameters is prepared on the server on its first run and kept there, so that
    // the server parses and plans it once per connection: its plan cannot depend on any value. One with
    // parameters goes as its text, planned for its values on every run: the server's plan of a prepared
    // statement for any values (its own choice after five runs) is slower for the report's statements,
    // whose conditions switch on a parameter, and planning for the values every time is a setting of the
    // whole session, which would take the prepared plans of the plant's routines' own statements as well.
    // A prepared statement the server no longer has, or whose result's columns a change of the tables has
    // changed, is prepared again and the run started again, once, when no row has been handed over yet.
    std::int64_t executeEachRow(const std::string& sql, const TypedParameters& parameters,
                                const std::function<void(const PgResult& row)>& eachRow);

    // Runs a "COPY ... FROM STDIN" statement and sends data (COPY's text format) as its rows.
    void copyFrom(const std::string& copyStatement, std::string_view data);

    // The SCRAM-SHA-256 verifier of password for role, computed here so that the clear password never
    // travels to the server in a statement.
    std::string passwordVerifier(const std::string& password, const std::string& role);

    // The connection, for what this class does not wrap; still owned here.
    PGconn* handle() const { return conn_; }

    // Statements kept prepared per connection, by text; the least recently used go.
    static constexpr std::size_t kPreparedCapacity = 256;

private:
    [[noreturn]] void throwStatementError(const PGresult* result);
    PgResult run(const std::string& sql, const std::vector<const char*>& values, const Oid* types);
    void discardResults();
    std::string preparedName(const std::string& sql);
    bool forgetIfPlanGone(const std::string& sql, const PGresult* failed);
    ResultPtr streamRows(const std::function<void(const PgResult& row)>& eachRow, std::int64_t& changed,
                         bool& rowsHanded);

    PGconn* conn_ = nullptr;
    LruCache<std::string> prepared_{kPreparedCapacity};  // the server's name of each statement, by text
    std::uint64_t preparedCount_ = 0;                    // names are never used twice on a connection
};

// The Oracle-style code a user knows for a server's SQLSTATE ("23505" -> "ORA-00001"); "PG-" and the
// SQLSTATE for the states Oracle has no familiar code for.
std::string serverErrorCode(std::string_view sqlstate);

}  // namespace plantdb::server
