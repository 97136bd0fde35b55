/*
 * Finds tables, columns and routines by scanning the catalog's lists in order. A hit is a pointer
 * into those lists, valid only as long as the catalog; a miss is null. Table and routine names may
 * be written in either case, but findColumn compares exactly and needs upper case.
 */
#include "plantdb/catalog/Catalog.h"

#include <algorithm>

namespace plantdb::catalog {
namespace {

// Folds only the written side and only a to z. The size test comes first because std::equal reads
// as many characters from written as upperName has.
bool equalsUpper(std::string_view upperName, std::string_view written) {
    return upperName.size() == written.size() &&
           std::equal(upperName.begin(), upperName.end(), written.begin(), [](char u, char w) {
               return u == ((w >= 'a' && w <= 'z') ? static_cast<char>(w - 'a' + 'A') : w);
           });
}

}  // namespace

const ColumnDef* TableDef::findColumn(std::string_view upperName) const {
    for (const auto& column : columns) {
        if (column.name == upperName)
            return &column;
    }
    return nullptr;
}

Catalog::Catalog(std::vector<TableDef> tables, std::vector<RoutineDef> routines)
    : tables_(std::move(tables)), routines_(std::move(routines)) {}

const TableDef* Catalog::findTable(std::string_view schema, std::string_view name) const {
    for (const auto& table : tables_) {
        if (equalsUpper(table.schema, schema) && equalsUpper(table.name, name))
            return &table;
    }
    return nullptr;
}

const RoutineDef* Catalog::findRoutine(std::string_view qualifiedName) const {
    for (const auto& routine : routines_) {
        if (equalsUpper(routine.qualifiedName, qualifiedName))
            return &routine;
    }
    return nullptr;
}

}  // namespace plantdb::catalog
