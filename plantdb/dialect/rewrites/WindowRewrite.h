// Windows whose value needs less than SQLite's general window machinery, which sorts every row of
// the query and copies it through a partition buffer once per window:
//
// - a window ordered only by columns it is partitioned by: every row of a partition is a peer of
//   every other, so the default frame (up to the current row and its peers) is the whole partition,
//   as it is without ORDER BY; the ordering goes.
// - MAX or MIN of a column the window is partitioned by: every row of a partition holds the same
//   value of that column (or NULL throughout), and every frame holds the current row, so the value
//   is the row's own; the window goes.
//
// Only plain columns count: two evaluations of any other expression need not give the same value.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteWindows(ast::Statement& statement);

}  // namespace plantdb::dialect
