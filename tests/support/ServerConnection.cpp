/*
 * Carries plantdb values to a PostgreSQL server and back, both ways as text. A constructor goes
 * through connect, which reads the cluster's env file and logs in, and connection_ then owns the
 * handle and closes it with PQfinish. run turns its parameters into typed text with bound, sends
 * the statement, and either throws what serverError makes of the failure or converts the cells one
 * by one with cellValue. execute takes no parameters, drops the rows and reports a failure as a
 * plain runtime_error.
 */
#include "tests/support/ServerConnection.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

#include "plantdb/DatabaseError.h"

namespace r10::test {
namespace {

// Type numbers of the server's built-in types (pg_type.oid).
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kText = 25;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kTimestamp = 1114;
constexpr Oid kNumeric = 1700;

// DIR/client/env: the PG* variables that reach the cluster.
std::map<std::string, std::string> clusterEnvironment(const std::filesystem::path& cluster) {
    std::ifstream file(cluster / "client" / "env");
    if (!file)
        throw std::runtime_error("no cluster in " + cluster.string() + " (tools/pg-cluster start)");
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(file, line);) {
        const auto equals = line.find('=');
        // Splits at the first "=", so a value may hold more of them: "A=b=c" gives A the value
        // "b=c". A line without "=" is skipped, and a repeated name keeps its last value.
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

// The caller owns the returned connection. Without a user the administrator's PGUSER logs in;
// without a password libpq looks it up in the cluster's password file.
pg_conn* connect(const std::filesystem::path& cluster, const std::string& database, const std::string* user,
                 const std::string* password) {
    // Must live until PQconnectdbParams returns, because the values below point into its strings.
    // A variable absent from the file makes at() throw std::out_of_range.
    const auto env = clusterEnvironment(cluster);
    std::vector<const char*> keys{"host", "port", "dbname", "user"};
    std::vector<const char*> values{env.at("PGHOST").c_str(), env.at("PGPORT").c_str(), database.c_str(),
                                    user ? user->c_str() : env.at("PGUSER").c_str()};
    if (password) {
        keys.push_back("password");
        values.push_back(password->c_str());
    } else {
        keys.push_back("passfile");
        values.push_back(env.at("PGPASSFILE").c_str());
    }
    // libpq has no count to go by: it reads the two arrays in step up to the null key.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The final 0 keeps libpq from expanding dbname, so a database name with "=" in it stays a
    // name and is not read as a connection text.
    pg_conn* connection = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(connection) != CONNECTION_OK) {
        // Copied first, since PQfinish frees the text that PQerrorMessage points to. A failed
        // login still returns an object that has to be finished.
        const std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("cannot log in to the cluster: " + message);
    }
    return connection;
}

std::string timestampText(const plantdb::DateTime& value) {
    const auto p = value.parts();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return text;
}

plantdb::DateTime timestampValue(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Three fields are enough: "2024-03-05" leaves the time at midnight. A fraction of a second
    // after the sixth field is ignored, and "infinity" matches nothing and throws.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) < 3)
        throw std::runtime_error("not a timestamp: " + text);
    return plantdb::DateTime::fromParts(year, month, day, hour, minute, second);
}

// A numeric with no fraction, or a fraction of zeros only, is a whole number, as the embedded
// database gives it.
plantdb::Value numericValue(const std::string& text) {
    const auto point = text.find('.');
    // "12" and "12.00" are whole, "12.50" is not. Text with an exponent goes to stod below.
    const bool whole =
        text.find_first_of("eE") == std::string::npos &&
        (point == std::string::npos || text.find_first_not_of('0', point + 1) == std::string::npos);
    if (whole) {
        std::int64_t value = 0;
        const auto end = text.data() + (point == std::string::npos ? text.size() : point);
        // "NaN" has neither point nor exponent and so counts as whole up to here; from_chars stops
        // at its first letter, short of end, and stod reads it instead.
        if (std::from_chars(text.data(), end, value).ptr == end)
            return value;
    }
    return std::stod(text);
}

plantdb::Value cellValue(const PGresult* result, int row, int column) {
    // Comes before the text is read: libpq gives an empty string for a NULL, which would look like
    // empty text and make stoll throw.
    if (PQgetisnull(result, row, column))
        return plantdb::Null{};
    const std::string text(PQgetvalue(result, row, column),
                           static_cast<std::size_t>(PQgetlength(result, row, column)));
    switch (PQftype(result, column)) {
        case kInt2:
        case kInt4:
        case kInt8:
            return std::int64_t{std::stoll(text)};
        case kNumeric:
            return numericValue(text);
        case kFloat4:
        case kFloat8:
            return std::stod(text);
        case kTimestamp:
            return timestampValue(text);
        case kBool:
            return std::int64_t{text == "t" ? 1 : 0};
        case kBytea:
            return plantdb::Blob{};
        default:
            return text;
    }
}

// Type 0 leaves it to the server to infer the parameter's type; no text means NULL.
struct Bound {
    Oid type = 0;
    std::optional<std::string> text;
};

Bound bound(const plantdb::Value& value) {
    return std::visit(
        [](const auto& v) -> Bound {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::int64_t>) {
                return {kNumeric, std::to_string(v)};
            } else if constexpr (std::is_same_v<V, double>) {
                char text[32];
                // to_chars writes the shortest text that reads back as the same double, 0.1 as
                // "0.1". That takes at most 24 characters, so 32 are enough.
                const auto end = std::to_chars(text, text + sizeof text, v).ptr;
                return {kNumeric, std::string(text, end)};
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v.empty() ? Bound{} : Bound{kText, v};
            } else if constexpr (std::is_same_v<V, plantdb::DateTime>) {
                return {kTimestamp, timestampText(v)};
            } else {
                return {};
            }
        },
        value);
}

// "ORA-01722: invalid number" gives its code and text; any other message the SQLSTATE and the message.
plantdb::DatabaseError serverError(const PGresult* result) {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    const std::string message = primary ? primary : "unknown error";
    // The code fills characters 0 to 8, ": " is at 9 and 10, and the text starts at 11. The size
    // test comes first because compare throws when its start lies beyond the end of a short
    // message.
    if (message.rfind("ORA-", 0) == 0 && message.size() > 10 && message.compare(9, 2, ": ") == 0)
        return plantdb::DatabaseError(message.substr(0, 9), message.substr(11));
    // Errors libpq raises itself, such as a lost connection, usually carry no SQLSTATE.
    return plantdb::DatabaseError(state ? state : "?????", message);
}

}  // namespace

std::optional<std::filesystem::path> dialectCluster() {
    const char* folder = std::getenv("R10_DIALECT_CLUSTER");
    // A variable set to empty text counts as not set.
    if (!folder || !*folder)
        return std::nullopt;
    return std::filesystem::path(folder);
}

ServerConnection::ServerConnection(const std::filesystem::path& cluster, const std::string& database)
    : connection_(connect(cluster, database, nullptr, nullptr), PQfinish) {}

ServerConnection::ServerConnection(const std::filesystem::path& cluster, const std::string& database,
                                   const std::string& user, const std::string& password)
    : connection_(connect(cluster, database, &user, &password), PQfinish) {}

ServerConnection::~ServerConnection() = default;

void ServerConnection::execute(const std::string& sql) {
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(connection_.get(), sql.c_str()),
                                                                PQclear);
    // PQexec may return null; PQresultStatus reports that as a fatal error, so it takes the
    // failure path too.
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string(PQresultErrorMessage(result.get())) + " in: " + sql);
}

ServerConnection::Result ServerConnection::run(const std::string& sql,
                                               const std::vector<plantdb::Value>& parameters) {
    std::vector<Bound> values;
    for (const auto& parameter : parameters)
        values.push_back(bound(parameter));
    std::vector<Oid> types;
    std::vector<const char*> texts;
    // A loop of its own, after values is complete: growing the vector moves its strings, and
    // pointers taken earlier could dangle.
    for (const auto& value : values) {
        types.push_back(value.type);
        texts.push_back(value.text ? value.text->c_str() : nullptr);
    }
    // Null lengths and formats mean that the parameters are text; the last 0 asks for text
    // results, the form cellValue parses.
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()), types.data(),
                     texts.data(), nullptr, nullptr, 0),
        PQclear);
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw serverError(result.get());
    Result out;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        std::vector<plantdb::Value> cells;
        for (int column = 0; column < PQnfields(result.get()); ++column)
            cells.push_back(cellValue(result.get(), row, column));
        out.rows.push_back(std::move(cells));
    }
    const char* affected = PQcmdTuples(result.get());
    // PQcmdTuples gives empty text for a command that counts no rows, such as CREATE TABLE, and
    // for a SELECT the number of rows it returned.
    out.rowsAffected = affected && *affected ? std::stoll(affected) : 0;
    return out;
}

}  // namespace r10::test
