// COUNT(*) OVER (PARTITION BY ...) in a DISTINCT block, counted by a grouped query instead of a window.
//
// SQLite computes the block's windows on every joined row before DISTINCT removes the duplicates, and
// for that sorts every row with every column the block selects: a block that selects twenty columns of
// a few thousand joined rows, most of them copies of one another, spends most of its time in that sort.
// The count of a partition is the number of joined rows with the same keys, which a grouped query over
// the same FROM and WHERE gives from the keys alone:
//
//   (SELECT "$count1"."N" FROM (SELECT keys AS "K1".., COUNT(*) AS "N" FROM <same> WHERE <same>
//                               GROUP BY keys) AS "$count1"
//     WHERE "$count1"."K1" IS key1 ..)
//
// SQLite reads that grouped query once per statement, as it reads no column of the block around it, and
// finds each row's group through an index it builds for the lookup; IS puts NULL keys into one group, as
// a partition does. FROM and WHERE give the same rows the second time, as one statement sees the same
// data throughout, but a database routine there would run twice per row: the rule is left alone where
// they call one (other than in an inline view the SQLite text reads once, however often it is written)
// or refer to a block around this one, and where the window reads only some rows of its partition
// (ORDER BY: a running count). A key that calls a database routine or holds a sub-query leaves it alone
// too, as does a grouped block, where the window counts groups rather than rows.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteWindowCounts(ast::Statement& statement);

}  // namespace plantdb::dialect
