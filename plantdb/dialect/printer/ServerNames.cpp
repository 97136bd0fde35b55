/*
 * Turns catalog names into server spellings by pure string work, with no shared state. Table,
 * routine and login names are lower-cased and left unquoted, while column names are quoted because
 * some must keep their case.
 */
#include "plantdb/dialect/printer/ServerNames.h"

#include <algorithm>

#include "plantdb/dialect/parser/Token.h"

namespace plantdb::dialect {
namespace {

// What Oracle reads as an unquoted name: it folds to upper case as the server folds to lower.
bool isFoldedName(std::string_view name) {
    // A leading digit, a lower-case letter, a space or a parenthesis each makes the name keep its
    // case.
    if (name.empty() || !(name[0] >= 'A' && name[0] <= 'Z'))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
    });
}

}  // namespace

std::string serverTableName(const catalog::TableDef& table) {
    // A session-private table loses its own schema, which pg_temp replaces.
    return (table.sessionPrivate ? std::string("pg_temp") : lowerAscii(table.schema)) + "." +
           lowerAscii(table.name);
}

std::string serverRoutineName(std::string_view qualifiedName) {
    std::string name = lowerAscii(qualifiedName);
    const auto schemaEnd = name.find('.');
    // Only dots after the first are replaced: in quira.pkg_quira.get_empresa the work starts at
    // index 6. A name without a dot is unchanged.
    std::replace(
        name.begin() + static_cast<std::ptrdiff_t>(schemaEnd == std::string::npos ? 0 : schemaEnd + 1),
        name.end(), '.', '_');
    return name;
}

std::string serverRoutineName(const catalog::RoutineDef& routine) {
    return serverRoutineName(routine.qualifiedName);
}

std::string serverColumnName(std::string_view oracleName) {
    const std::string name = isFoldedName(oracleName) ? lowerAscii(oracleName) : std::string(oracleName);
    std::string out = "\"";
    for (const char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string serverLoginName(std::string_view login) {
    return lowerAscii(login);
}

}  // namespace plantdb::dialect
