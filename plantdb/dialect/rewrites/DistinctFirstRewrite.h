// The select list of a DISTINCT block computed on its distinct rows rather than on every joined row.
//
// SQLite evaluates each select expression on every row FROM and WHERE give and only then removes the
// duplicates: a block that joins a few thousand rows to give a few dozen, and formats and concatenates
// text in its select list, calls those functions a few thousand times for nothing. The values come only
// from the columns the select list reads, so the block takes the distinct rows of those columns first and
// computes its expressions on them (DISTINCT still applies to what it computes, as two rows of columns can
// give the same values):
//
//   SELECT DISTINCT f(columns) FROM (SELECT DISTINCT columns FROM <same> WHERE <same>) AS "$distinct1"
//
// The rule leaves alone a block whose select list calls no function (nothing to spare, and a second
// DISTINCT to pay), that groups or holds a window (which reads every joined row), whose FROM or WHERE
// refer to a block around it (an inline view cannot), that reads a ROWID, and a branch of a compound
// query. Database routines give the same value for the same arguments within one statement, so
// calling one once per distinct row keeps its meaning.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteDistinctFirst(ast::Statement& statement);

}  // namespace plantdb::dialect
