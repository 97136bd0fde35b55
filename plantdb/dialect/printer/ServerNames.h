// The names the plant's objects have on the PostgreSQL server: schemas, tables, columns and routines
// are the catalog's names in lower case ("quira_pec.lote_abate"), the session-private staging table
// is a temporary table (pg_temp.clausula_in), and a routine is one function of its schema named by
// the rest of its name joined with '_' (QUIRA.PKG_QUIRA.GET_EMPRESA is quira.pkg_quira_get_empresa).
#pragma once

#include <string>
#include <string_view>

#include "plantdb/catalog/Catalog.h"

namespace plantdb::dialect {

// "schema.table", ready to write unquoted; DUAL has none (the printer writes a row of its own).
std::string serverTableName(const catalog::TableDef& table);

// "schema.function", ready to write unquoted: "QUIRA.PKG_QUIRA.GET_EMPRESA" is "quira.pkg_quira_get_empresa".
std::string serverRoutineName(std::string_view qualifiedName);
std::string serverRoutineName(const catalog::RoutineDef& routine);

// The server role of a plant login: Oracle's user names do not depend on case, and the server's roles are
// lower case ("R10" logs in as r10).
std::string serverLoginName(std::string_view login);

// A column or result column, double-quoted: a name Oracle keeps in upper case ("SIGLA", a table's
// column or an unquoted alias) is the server's lower-case name, any other ("Destino", "1",
// "MAX(T.LOTE)") keeps its case.
std::string serverColumnName(std::string_view oracleName);

}  // namespace plantdb::dialect
