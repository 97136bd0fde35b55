// libpq reports a failed connect only as text: the server's refusal (in its own language) or the client
// library's own message. The connect failures are told apart by what libpq knows of the attempt (whether a
// password was asked for or sent) and, for the ones that never reach a server, by libpq's English texts;
// a client run under another message language gets the generic ORA-12514 with the full text instead.
#include "plantdb/server/PgConnection.h"

#include <array>
#include <charconv>
#include <utility>

#include "plantdb/DatabaseError.h"

namespace plantdb::server {
namespace {

struct OptionsDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// libpq's messages end in a line break.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Refuses a connection text that carries a password, and one libpq cannot read, before anything is sent.
// Returns the connect bound: the text's connect_timeout when it asks for a shorter one, else
// kConnectTimeoutSeconds (libpq's 0, "wait for ever", included).
int checkConninfo(const std::string& conninfo) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, OptionsDeleter> options(PQconninfoParse(conninfo.c_str(), &error));
    if (!options) {
        std::string detail = error ? trimmed(error) : "out of memory";
        PQfreemem(error);
        throw DatabaseError("ORA-12154", "TNS:could not resolve the connect identifier specified: " + detail);
    }
    int timeout = kConnectTimeoutSeconds;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (!option->val || !*option->val)
            continue;
        const std::string_view keyword(option->keyword), value(option->val);
        if (keyword == "password") {
            throw DatabaseError(
                "ORA-01017",
                "invalid username/password; logon denied: the connection text "
                "holds a password; give it apart (the login's own password, a password file or PGPASSWORD)");
        }
        int asked = 0;
        if (keyword == "connect_timeout" &&
            std::from_chars(value.data(), value.data() + value.size(), asked).ptr ==
                value.data() + value.size() &&
            asked > 0 && asked < timeout) {
            timeout = asked;
        }
    }
    return timeout;
}

std::string where(PGconn* conn) {
    const char* host = PQhost(conn);
    const char* port = PQport(conn);
    return std::string("host ") + (host && *host ? host : "(default)") + ", port " +
           (port && *port ? port : "(default)");
}

[[noreturn]] void throwConnectError(PGconn* conn) {
    const std::string text = trimmed(PQerrorMessage(conn));
    if (PQconnectionNeedsPassword(conn) || contains(text, "password authentication failed") ||
        contains(text, "no password supplied")) {
        throw DatabaseError("ORA-01017", "invalid username/password; logon denied");
    }
    if (contains(text, "timeout expired"))
        throw DatabaseError("ORA-12170", "TNS:Connect timeout occurred (" + where(conn) + ")");
    if (contains(text, "Connection refused") || contains(text, "No such file or directory") ||
        contains(text, "could not translate host name") || contains(text, "No route to host") ||
        contains(text, "Network is unreachable")) {
        throw DatabaseError("ORA-12541", "TNS:no listener (" + where(conn) + ")");
    }
    throw DatabaseError("ORA-12514", "TNS:listener could not hand off the connection: " + text);
}

PgConnection::StatementObserver& observer() {
    static PgConnection::StatementObserver seen;
    return seen;
}

void observe(const std::string& sql, const std::vector<const char*>& values, const Oid* types) {
    if (!observer())
        return;
    TypedParameters parameters;
    for (std::size_t i = 0; i < values.size(); ++i)
        parameters.push_back(
            {values[i] ? std::optional<std::string>(values[i]) : std::nullopt, types ? types[i] : 0});
    observer()(sql, parameters);
}

}  // namespace

void PgConnection::observeStatements(StatementObserver observer) {
    plantdb::server::observer() = std::move(observer);
}

std::optional<std::string> PgResult::value(int row, int column) const {
    if (PQgetisnull(result_.get(), row, column))
        return std::nullopt;
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

std::int64_t PgResult::rowsAffected() const {
    const std::string_view text = PQcmdTuples(result_.get());
    std::int64_t rows = 0;
    std::from_chars(text.data(), text.data() + text.size(), rows);
    return rows;
}

std::string PgResult::single() const {
    if (rowCount() < 1 || columnCount() < 1)
        throw DatabaseError("ORA-01403", "no data found");
    auto text = value(0, 0);
    if (!text)
        throw DatabaseError("ORA-01405", "fetched column value is NULL");
    return *text;
}

PgConnection::PgConnection(const std::string& conninfo, const std::optional<std::string>& user,
                           const std::optional<std::string>& password) {
    const std::string timeout = std::to_string(checkConninfo(conninfo));
    // The connection text is expanded first; the values after it override it, so the time bound and the
    // user and password given apart always hold.
    std::vector<const char*> keywords{"fallback_application_name", "dbname", "connect_timeout"};
    std::vector<const char*> values{"r10", conninfo.c_str(), timeout.c_str()};
    if (user) {
        keywords.push_back("user");
        values.push_back(user->c_str());
    }
    if (password) {
        keywords.push_back("password");
        values.push_back(password->c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!conn_)
        throw DatabaseError("ORA-12514", "out of memory while connecting");
    // The server's notices (what a DROP ... CASCADE took with it, a name it shortened) are for a console;
    // every failure comes back as an error.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    if (PQstatus(conn_) != CONNECTION_OK) {
        try {
            throwConnectError(conn_);
        } catch (...) {
            PQfinish(conn_);
            throw;
        }
    }
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

void PgConnection::throwStatementError(const PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string sqlstate = state ? state : "";
    // A server that ends the session (its administrator, a shutdown, a crash) or a broken network leaves
    // libpq without a connection; the next statement on it finds it so too.
    if (PQstatus(conn_) == CONNECTION_BAD || sqlstate.starts_with("08") || sqlstate.starts_with("57P0")) {
        throw DatabaseError("ORA-03113", "end-of-file on communication channel");
    }
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string message = primary ? primary : trimmed(PQerrorMessage(conn_));
    // The plant's own functions on the server raise Oracle's errors with the code first in the message.
    if (message.starts_with("ORA-") && message.size() > 11 && message.compare(9, 2, ": ") == 0)
        throw DatabaseError(message.substr(0, 9), message.substr(11));
    throw DatabaseError(serverErrorCode(sqlstate), message);
}

PgResult PgConnection::execute(const std::string& sql, const TextParameters& parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters)
        values.push_back(parameter ? parameter->c_str() : nullptr);
    return run(sql, values, nullptr);
}

PgResult PgConnection::executeTyped(const std::string& sql, const TypedParameters& parameters) {
    std::vector<const char*> values;
    std::vector<Oid> types;
    values.reserve(parameters.size());
    types.reserve(parameters.size());
    for (const auto& parameter : parameters) {
        values.push_back(parameter.text ? parameter.text->c_str() : nullptr);
        types.push_back(parameter.type);
    }
    return run(sql, values, types.data());
}

PgResult PgConnection::run(const std::string& sql, const std::vector<const char*>& values, const Oid* types) {
    observe(sql, values, types);
    ResultPtr result;
    if (values.empty()) {
        result.reset(PQexec(conn_, sql.c_str()));
    } else {
        result.reset(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), types, values.data(),
                                  nullptr, nullptr, 0));
    }
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throwStatementError(result.get());
    return PgResult(std::move(result));
}

std::int64_t PgConnection::executeEachRow(const std::string& sql, const TypedParameters& parameters,
                                          const std::function<void(const PgResult& row)>& eachRow) {
    std::vector<const char*> values;
    std::vector<Oid> types;
    for (const auto& parameter : parameters) {
        values.push_back(parameter.text ? parameter.text->c_str() : nullptr);
        types.push_back(parameter.type);
    }
    observe(sql, values, types.data());
    for (bool again = true;; again = false) {
        const bool sent =
            values.empty()
                ? PQsendQueryPrepared(conn_, preparedName(sql).c_str(), 0, nullptr, nullptr, nullptr, 0)
                : PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(values.size()), types.data(),
                                    values.data(), nullptr, nullptr, 0);
        if (!sent)
            throwStatementError(nullptr);
        PQsetSingleRowMode(conn_);
        std::int64_t changed = 0;
        bool rowsHanded = false;
        const ResultPtr failed = streamRows(eachRow, changed, rowsHanded);
        if (!failed)
            return changed;
        // Nothing the statement did has lasted (it failed as it started, outside any transaction block),
        // so running it once more is running it once.
        if (!(again && !rowsHanded && PQtransactionStatus(conn_) == PQTRANS_IDLE &&
              forgetIfPlanGone(sql, failed.get()))) {
            throwStatementError(failed.get());
        }
    }
}

// The results of the statement sent last, each row to eachRow; the failed result, if it failed.
ResultPtr PgConnection::streamRows(const std::function<void(const PgResult& row)>& eachRow,
                                   std::int64_t& changed, bool& rowsHanded) {
    while (ResultPtr result{PQgetResult(conn_)}) {
        switch (PQresultStatus(result.get())) {
            case PGRES_SINGLE_TUPLE: {
                const PgResult row(std::move(result));
                rowsHanded = true;
                try {
                    eachRow(row);
                } catch (...) {
                    if (PGcancel* cancel = PQgetCancel(conn_)) {
                        char error[256];
                        PQcancel(cancel, error, sizeof error);
                        PQfreeCancel(cancel);
                    }
                    discardResults();
                    throw;
                }
                break;
            }
            case PGRES_TUPLES_OK:
                break;
            case PGRES_COMMAND_OK:
                changed = PgResult(std::move(result)).rowsAffected();
                break;
            default:
                discardResults();
                return result;
        }
    }
    return nullptr;
}

// The name of the statement prepared for sql, preparing it first when this connection has not.
std::string PgConnection::preparedName(const std::string& sql) {
    if (const std::string* name = prepared_.find(sql))
        return *name;
    if (const auto dropped = prepared_.takeLeastRecentIfFull())
        run("DEALLOCATE " + *dropped, {}, nullptr);
    std::string name = "r10_" + std::to_string(++preparedCount_);
    const ResultPtr result(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throwStatementError(result.get());
    return prepared_.insert(sql, std::move(name));
}

// A prepared statement goes stale in two ways: the server has lost it (26000, a connection pooler or a
// DISCARD), or a table it reads was changed so that its result's columns are no longer what was prepared
// (0A000, an administrator's ALTER TABLE); the server replans by itself after any other change. Forgets the
// statement of sql and says so for these two; the next run prepares it afresh.
bool PgConnection::forgetIfPlanGone(const std::string& sql, const PGresult* failed) {
    const char* state = PQresultErrorField(failed, PG_DIAG_SQLSTATE);
    const std::string_view sqlstate = state ? state : "";
    if (sqlstate != "26000" && sqlstate != "0A000")
        return false;
    const auto name = prepared_.take(sql);
    if (name && sqlstate == "0A000")
        run("DEALLOCATE " + *name, {}, nullptr);
    return name.has_value();
}

// libpq wants every result of a statement read before the next statement.
void PgConnection::discardResults() {
    while (ResultPtr rest{PQgetResult(conn_)}) {
    }
}

void PgConnection::copyFrom(const std::string& copyStatement, std::string_view data) {
    ResultPtr started(PQexec(conn_, copyStatement.c_str()));
    if (!started || PQresultStatus(started.get()) != PGRES_COPY_IN)
        throwStatementError(started.get());
    // libpq takes an int length: long data goes in pieces.
    constexpr std::size_t kPiece = 1 << 20;
    for (std::size_t at = 0; at < data.size(); at += kPiece) {
        const std::string_view piece = data.substr(at, kPiece);
        if (PQputCopyData(conn_, piece.data(), static_cast<int>(piece.size())) != 1)
            throwStatementError(nullptr);
    }
    if (PQputCopyEnd(conn_, nullptr) != 1)
        throwStatementError(nullptr);
    ResultPtr ended(PQgetResult(conn_));
    const bool ok = ended && PQresultStatus(ended.get()) == PGRES_COMMAND_OK;
    // libpq wants every result of the statement read before the next one.
    while (ResultPtr rest{PQgetResult(conn_)}) {
    }
    if (!ok)
        throwStatementError(ended.get());
}

std::string PgConnection::passwordVerifier(const std::string& password, const std::string& role) {
    char* verifier = PQencryptPasswordConn(conn_, password.c_str(), role.c_str(), "scram-sha-256");
    if (!verifier)
        throw DatabaseError("ORA-28000",
                            "cannot compute the password verifier: " + trimmed(PQerrorMessage(conn_)));
    std::string text(verifier);
    PQfreemem(verifier);
    return text;
}

std::string serverErrorCode(std::string_view sqlstate) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kCodes{{
        {kWrongRolePasswordState, "ORA-01979"},  // missing or invalid password for role
        {kNumericOrValueErrorState, "ORA-06502"},
        {kNumericOverflowState, "ORA-01426"},
        {"23505", "ORA-00001"},  // unique constraint violated
        {"23502", "ORA-01400"},  // cannot insert NULL
        {"23503", "ORA-02291"},  // integrity constraint violated - parent key not found
        {"23514", "ORA-02290"},  // check constraint violated
        {"22001", "ORA-12899"},  // value too large for column
        {"22003", "ORA-01438"},  // value larger than specified precision
        {"22012", "ORA-01476"},  // divisor is equal to zero
        {"22P02", "ORA-01722"},  // invalid number
        {"22007", "ORA-01858"},  // a non-numeric character was found where a numeric was expected
        {"22008", "ORA-01847"},  // day of month must be between 1 and last day of month
        {"42P01", "ORA-00942"},  // table or view does not exist
        {"42703", "ORA-00904"},  // invalid identifier
        {"42883", "ORA-00904"},  // invalid identifier (a function)
        {"42601", "ORA-00900"},  // invalid SQL statement
        {"42501", "ORA-01031"},  // insufficient privileges
        {"40P01", "ORA-00060"},  // deadlock detected while waiting for resource
        {"55P03", "ORA-00054"},  // resource busy
        {"57014", "ORA-01013"},  // user requested cancel of current operation
    }};
    for (const auto& [state, code] : kCodes) {
        if (state == sqlstate)
            return std::string(code);
    }
    return "PG-" + std::string(sqlstate.empty() ? "XX000" : sqlstate);
}

}  // namespace plantdb::server
