#include "plantdb/dialect/printer/ServerNames.h"

#include <algorithm>

namespace plantdb::dialect {
namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
    return out;
}

// What Oracle reads as an unquoted name: it folds to upper case as the server folds to lower.
bool isFoldedName(std::string_view name) {
    if (name.empty() || !(name[0] >= 'A' && name[0] <= 'Z'))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
    });
}

}  // namespace

std::string serverTableName(const catalog::TableDef& table) {
    return (table.sessionPrivate ? std::string("pg_temp") : lowered(table.schema)) + "." +
           lowered(table.name);
}

std::string serverRoutineName(const catalog::RoutineDef& routine) {
    std::string name = lowered(routine.qualifiedName);
    const auto schemaEnd = name.find('.');
    std::replace(name.begin() + static_cast<std::ptrdiff_t>(schemaEnd + 1), name.end(), '.', '_');
    return name;
}

std::string serverColumnName(std::string_view oracleName) {
    const std::string name = isFoldedName(oracleName) ? lowered(oracleName) : std::string(oracleName);
    std::string out = "\"";
    for (const char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace plantdb::dialect
