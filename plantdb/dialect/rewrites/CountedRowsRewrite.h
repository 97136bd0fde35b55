// A DISTINCT block whose windows are all COUNT(*) OVER (PARTITION BY ...), computed from its joined rows
// counted once by the keys of the tables its select list reads, instead of from the join run twice.
//
// SQLite computes windows on every joined row before DISTINCT removes the copies; the grouped count
// (WindowCountRewrite) spares that sort by running the block's FROM and WHERE a second time. One pass
// gives both the distinct rows and the counts: every column of a table's row is a function of the row's
// primary key (the plant file declares it, so SQLite keeps it unique), so the joined rows grouped by the keys
// of the tables the select list reads carry all the block's values, each group with the number of joined rows
// it stands for, and a partition's count is the sum of those numbers over the groups of the partition:
//
//   SELECT DISTINCT f(T.columns), SUM("$rows1".N) OVER (PARTITION BY keys(T.columns))
//     FROM (SELECT T.key AS K1.., COUNT(*) AS N FROM <same> WHERE <same> GROUP BY T.key..) "$rows1", T..
//    WHERE T.key(+) = "$rows1".K1 ..
//
// Each table is read again by its key for each group only, under its own name, so the select list and the
// windows stay as written. The join back is outer: a table the block outer-joins has a NULL key in the
// groups where it had no row, and gives NULL columns there again. The keys are narrow, where grouping by
// the columns themselves would sort every joined row with every column it selects. GROUP BY and PARTITION BY
// both put NULL keys together, as DISTINCT does.
//
// The rule pays where the select list reads some of the joined items and not the others, as a master's
// columns over the rows of its details: it leaves alone a block that reads every item of its FROM (each
// joined row is a group of its own: nothing is counted together, and every row would be read again by its
// key) or none. It leaves alone a block that groups or calls a group function, holds any other
// window or a running count (ORDER BY left in a window: WindowRewrite drops one by the window's own keys),
// reads a column of an item without a primary key (an inline view, DUAL, the staging table), or whose
// FROM or WHERE refer to a block around it (an inline view cannot). The query's ORDER BY computes again
// what the block selects, so its counts are summed the same way. SQLite only: the server counts a
// partition without sorting every row the block selects.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteCountedRows(ast::Statement& statement);

}  // namespace plantdb::dialect
