// Writes the SQLite text of a bound and rewritten statement. It knows SQLite's spelling only:
// double-quoted names ("QUIRA_PEC.REGISTRO_ABATE", temp. for session-private tables), every
// item with its alias, every select item with its explicit result name, columns qualified by
// their item's alias, ?N parameters (a bare ? where SQLite gives that N by itself), EXCEPT for
// MINUS, LEFT JOIN ... ON for the items the outer-join rewrite marked, parentheses wherever
// SQLite's operator precedence would read the tree differently, and an inline view that calls a
// database routine as a materialized common table expression in front of the statement
// (WITH "X$1" AS MATERIALIZED (...) ... "X$1" AS "X"). It refuses (ORA-03001, with the position)
// a statement nested deeper than SQLite can parse (see Limits.h).
#pragma once

#include <string>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

std::string printSqlite(const ast::Query& query);
std::string printSqlite(const ast::Insert& insert);
std::string printSqlite(const ast::Update& update);
std::string printSqlite(const ast::Delete& remove);

// "SELECT <arg1>, <arg2>, ..." evaluating a call's arguments; empty for a call without any.
std::string printArguments(const ast::Call& call);

}  // namespace plantdb::dialect
