// The rows travel in COPY's text format: tab between columns, \N for NULL, backslash escapes in text,
// bytea as "\\x" and hexadecimal digits.
#include "plantdb/server/PlantCopy.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "plantdb/DatabaseError.h"
#include "plantdb/Sqlite.h"
#include "plantdb/dialect/parser/Token.h"
#include "plantdb/dialect/printer/ServerNames.h"

namespace plantdb::server {
namespace {

// Escapes byte by byte, so a text that happens to read \N goes out as \\N and stays text instead
// of turning into NULL. Empty text adds nothing, which COPY keeps distinct from NULL.
void appendText(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// SQLite's storage class of the value decides here, not the column's declared kind: an integer
// above 2^53 would lose digits on the way through a double.
void appendNumber(std::string& out, sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
        out += std::to_string(sqlite3_column_int64(statement, column));
        return;
    }
    // The shortest form of a double takes at most 24 characters. to_chars writes no terminator, so
    // result.ptr marks the end.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, sqlite3_column_double(statement, column));
    out.append(text, result.ptr);
}

void appendDate(std::string& out, double days) {
    const DateTime::Parts parts = DateTime{days}.parts();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute, parts.second);
    out += text;
}

// Two backslashes go out because COPY strips one before bytea's own reader sees \x: the bytes 0A
// FF travel as \\x0aff. With size 0 only the prefix is written, an empty value rather than NULL,
// and data is never read.
void appendBytes(std::string& out, const void* data, int size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\\\x";
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0xf];
    }
}

void appendValue(std::string& out, sqlite3_stmt* statement, int column, const ColumnType& type) {
    // Must come before the switch: the column readers turn NULL into 0 or a null pointer.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        out += "\\N";
        return;
    }
    switch (type.kind) {
        case ColumnKind::Integer:
        case ColumnKind::Decimal:
            appendNumber(out, statement, column);
            return;
        case ColumnKind::DateTime:
            appendDate(out, sqlite3_column_double(statement, column));
            return;
        case ColumnKind::Binary:
            appendBytes(out, sqlite3_column_blob(statement, column), sqlite3_column_bytes(statement, column));
            return;
        case ColumnKind::Text:
            appendText(out,
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
            return;
    }
}

// select, columns and the index i all follow the order of def.columns; that alone pairs each value
// with its server column.
void copyTable(sqlite3* source, PgConnection& target, const catalog::TableDef& def) {
    std::string select, columns;
    for (const auto& column : def.columns) {
        select += (select.empty() ? "\"" : ", \"") + column.name + "\"";
        columns += (columns.empty() ? "" : ", ") + dialect::lowerAscii(column.name);
    }
    const auto statement = sqlite::prepare(source, "SELECT " + select + " FROM \"" + def.sqliteName() + "\"");
    // The whole table gathers in memory, so a read that fails throws before any of its rows are
    // sent.
    std::string data;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        for (std::size_t i = 0; i < def.columns.size(); ++i) {
            if (i > 0)
                data += '\t';
            appendValue(data, statement.get(), static_cast<int>(i), def.columns[i].type);
        }
        data += '\n';
    }
    // The loop ends on an error as well as at the end; without this check a partly read table
    // would be copied as if complete.
    if (step != SQLITE_DONE)
        throw DatabaseError("ORA-01115", "cannot read " + def.sqliteName() + ": " + sqlite3_errmsg(source));
    target.copyFrom("COPY " + dialect::serverTableName(def) + " (" + columns + ") FROM STDIN", data);
}

}  // namespace

// An error in one table ends the loop, leaving the earlier tables' rows in the caller's
// transaction to roll back.
void copyPlantRows(sqlite3* source, PgConnection& target, const catalog::Catalog& catalog) {
    for (const auto& def : catalog.tables()) {
        if (!def.schema.empty() && !def.sessionPrivate)
            copyTable(source, target, def);
    }
}

}  // namespace plantdb::server
