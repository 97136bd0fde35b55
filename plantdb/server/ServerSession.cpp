/*
 * Runs translated statements on a PostgreSQL connection and gives back values in the forms the
 * embedded database uses. The constructor connects as the login and makes the session's staging
 * table; the role is set later, through the gate. On the way in, bound values are matched to the
 * translation's parameters and turned into text with a type identifier. On the way out, the type
 * the server reports for a column picks the conversion of its text, and the translation's declared
 * type only helps to tell whole numbers from fractions. Queries stream to the sink row by row,
 * while blocks run as a series of server calls.
 */
#include "plantdb/server/ServerSession.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "plantdb/DatabaseError.h"
#include "plantdb/ParameterMatch.h"
#include "plantdb/dialect/printer/ServerNames.h"
#include "plantdb/server/ServerSchema.h"

namespace plantdb::server {
namespace {

// The type identifiers of PostgreSQL's built-in types (its catalog pg_type), as libpq reports and takes them.
namespace oid {
// Zero names no type: given for a parameter, it leaves the server to infer the type from the
// context.
constexpr Oid Unknown = 0;
constexpr Oid Bool = 16;
constexpr Oid Bytea = 17;
constexpr Oid Int8 = 20;
constexpr Oid Int2 = 21;
constexpr Oid Int4 = 23;
constexpr Oid Text = 25;
constexpr Oid Float4 = 700;
constexpr Oid Float8 = 701;
constexpr Oid Timestamp = 1114;
constexpr Oid Numeric = 1700;
}  // namespace oid

std::string dateText(const DateTime& date) {
    const DateTime::Parts p = date.parts();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return text;
}

// Writes bytea's hex input form: the bytes 0A FF become \x0aff.
std::string hexText(const Blob& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "\\x";
    text.reserve(2 + 2 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// A value as the server takes it: its text and the type the statement reads it as.
TypedParameter serverValue(const Value& value) {
    return std::visit(
        [](const auto& v) -> TypedParameter {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Null>) {
                return {std::nullopt, oid::Unknown};
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                // Integers go as numeric too, because PostgreSQL divides integer types without a
                // fraction: 7/2 must give 3.5, as in Oracle, not 3.
                return {std::to_string(v), oid::Numeric};
            } else if constexpr (std::is_same_v<T, double>) {
                // The negated comparison also refuses NaN, for which every comparison is false;
                // fabs(v) >= kNumberLimit would let it through.
                if (!(std::fabs(v) < kNumberLimit))
                    throw DatabaseError("ORA-01426", "numeric overflow");
                char text[32];
                // Seventeen significant digits are enough for a double to be read back unchanged.
                std::snprintf(text, sizeof text, "%.17g", v);
                return {std::string(text), oid::Numeric};
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Oracle keeps no empty strings: '' bound is NULL.
                if (v.empty())
                    return {std::nullopt, oid::Text};
                return {v, oid::Text};
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return {dateText(v), oid::Timestamp};
            } else {
                if (v.empty())
                    return {std::nullopt, oid::Bytea};
                return {hexText(v), oid::Bytea};
            }
        },
        value);
}

TypedParameters serverValues(const std::vector<const Value*>& values) {
    TypedParameters typed;
    typed.reserve(values.size());
    for (const Value* value : values)
        typed.push_back(serverValue(*value));
    return typed;
}

// A whole number as an integer while it fits, as the embedded database gives one; any other as a double.
Value numberValue(std::string_view text, const ColumnType& declared) {
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // The whole text must be consumed: "2.50" stops at the point, and a number beyond 64 bits
    // reports an error, so both go on to the double path.
    if (error == std::errc() && end == text.data() + text.size())
        return whole;
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    // The server writes a whole quotient or sum of NUMERIC with its scale ("2.0000"): it is the integer the
    // embedded database gives.
    const auto point = text.find('.');
    const bool wholeText =
        point != std::string_view::npos && text.find_first_not_of('0', point + 1) == std::string_view::npos;
    // "2.0000" becomes the integer 2, while "2.50" stays a double. The bound lies just under 2^53
    // (about 9.007e15), up to which a double holds every integer exactly; larger values stay
    // doubles.
    if ((wholeText || declared.kind == ColumnKind::Integer) && std::nearbyint(number) == number &&
        std::fabs(number) < 9.0e15) {
        return static_cast<std::int64_t>(number);
    }
    return number;
}

Value timestampValue(const std::string& text) {
    DateTime::Parts parts;
    // At least year, month and day must be read, so "infinity" is refused; a fraction of a second
    // is left unread.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &parts.year, &parts.month, &parts.day, &parts.hour,
                    &parts.minute, &parts.second) < 3) {
        throw DatabaseError("ORA-00600", "internal error: the server sent the date \"" + text + "\"");
    }
    return DateTime::fromParts(parts);
}

// Expects the hex form and starts after its \x prefix. Setting bit 0x20 folds capital letters to
// small ones, so "ff" and "FF" both give 255.
Value byteaValue(const std::string& text) {
    auto nibble = [](char c) {
        return static_cast<std::uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    };
    Blob bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(nibble(text[i]) << 4 | nibble(text[i + 1])));
    return bytes;
}

Value readValue(const PgResult& result, int row, int column, const ColumnType& declared) {
    auto text = result.value(row, column);
    if (!text)
        return Null{};
    switch (result.columnType(column)) {
        case oid::Int2:
        case oid::Int4:
        case oid::Int8:
        case oid::Numeric:
        case oid::Float4:
        case oid::Float8:
            return numberValue(*text, declared);
        case oid::Bool:
            return std::int64_t{*text == "t" ? 1 : 0};
        case oid::Timestamp:
            return timestampValue(*text);
        case oid::Bytea:
            return byteaValue(*text);
        default:
            // Empty text reads as NULL, matching what serverValue does with an empty string on the
            // way in.
            if (text->empty())
                return Null{};
            return std::move(*text);
    }
}

}  // namespace

ServerSession::ServerSession(const std::string& conninfo, const std::string& user,
                             const std::string& password)
    : TranslatingSession(catalog::Catalog::plant(), dialect::Engine::Postgres),
      connection_(conninfo, dialect::serverLoginName(user), password) {
    // Runs before checkRole can set the role, so the login owns the table and the role uses it
    // through the grant in the same text.
    connection_.execute(sessionTableStatement(catalog::Catalog::plant()));
}

std::int64_t ServerSession::runStatement(const dialect::Translation& translation,
                                         const Parameters& parameters, RowSink& rows) {
    const TypedParameters values = serverValues(matchParameters(translation.parameters, parameters));
    const std::vector<Column>& columns = translation.columns;
    // The sink learns the columns before execution starts, so a query without rows still reports
    // them.
    if (translation.kind == dialect::StatementKind::Query)
        rows.columns(columns);
    return connection_.executeEachRow(translation.sql, values, [&](const PgResult& result) {
        // Columns the server returns beyond the translation's list are dropped, and a shorter
        // result never indexes past its own end.
        const int count = std::min(result.columnCount(), static_cast<int>(columns.size()));
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c)
            row.push_back(readValue(result, 0, c, columns[static_cast<std::size_t>(c)].type));
        rows.row(std::move(row));
    });
}

void ServerSession::runBlock(const dialect::Translation& translation, const Parameters& parameters) {
    const TypedParameters values = serverValues(matchParameters(translation.parameters, parameters));
    // The calls run in order with the same full set of values, and one that throws keeps the later
    // ones from running.
    for (const auto& call : translation.calls)
        connection_.executeTyped(call.serverCall, values);
}

// The server checks the password (the role gate) and sets the role; the session then has the plant's rights.
void ServerSession::checkRole(const dialect::Translation& translation) {
    // enableRole issues its own BEGIN and COMMIT, so no transaction may be open here: its COMMIT
    // would also commit the work already pending.
    enableRole(connection_, translation.roleName, translation.rolePassword);
}

}  // namespace plantdb::server
