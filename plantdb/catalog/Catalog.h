// The catalog of the embedded plant database: every table of the plant schemas the plug-in
// reads (with Oracle's declared types), the session-private staging table, and the database
// routines (packages, functions, procedures). The dialect translator resolves every name
// through it, so nothing outside the catalog is reachable from a statement.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/SessionState.h"
#include "plantdb/Value.h"

namespace plantdb::catalog {

struct ColumnDef {
    std::string name;  // upper case
    ColumnType type;
    bool nullable = true;
};

struct TableDef {
    std::string schema;  // "QUIRA_PEC"; empty for DUAL
    std::string name;    // "REGISTRO_ABATE"
    std::vector<ColumnDef> columns;
    std::vector<std::string> primaryKey;
    bool sessionPrivate = false;  // lives in each session's temporary schema (QUIRA.CLAUSULA_IN)
    bool requiresRole = true;     // invisible until QUIRA_USER is enabled (all but DUAL)
    std::vector<std::vector<std::string>> indexes;  // secondary indexes, on the columns joins use

    // Name of the SQLite table: "QUIRA_PEC.REGISTRO_ABATE" (to be double-quoted), "DUAL" for DUAL.
    std::string sqliteName() const { return schema.empty() ? name : schema + "." + name; }
    const ColumnDef* findColumn(std::string_view upperName) const;
};

// A procedure runs in C++ against the session; its arguments are already evaluated.
using ProcedureBody = std::function<void(SessionState&, std::span<const Value> arguments)>;

struct RoutineDef {
    std::string qualifiedName;  // "QUIRA.PKG_QUIRA.GET_EMPRESA", upper case
    std::string sqliteName;  // SQLite function name of a function ("quira_pkg_quira_get_empresa"); empty for
                             // procedures
    int minArguments = 0;
    int maxArguments = 0;
    bool isProcedure = false;
    ColumnType resultType;  // functions only
    ProcedureBody body;     // procedures only
    bool requiresRole = true;
};

class Catalog {
public:
    // The plant catalog (tables, staging table, routines). Built once; immutable.
    static const Catalog& plant();

    // schema may be empty (only DUAL resolves then). Names compared upper-case.
    const TableDef* findTable(std::string_view schema, std::string_view name) const;
    // Dotted name as written, e.g. "QUIRA.PKG_QUIRA.GET_EMPRESA", compared upper-case.
    const RoutineDef* findRoutine(std::string_view qualifiedName) const;

    const std::vector<TableDef>& tables() const { return tables_; }
    const std::vector<RoutineDef>& routines() const { return routines_; }

    Catalog(std::vector<TableDef> tables, std::vector<RoutineDef> routines);

private:
    std::vector<TableDef> tables_;
    std::vector<RoutineDef> routines_;
};

}  // namespace plantdb::catalog
