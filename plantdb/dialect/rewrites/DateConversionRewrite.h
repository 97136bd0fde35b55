// Where a DATE meets a value of another type (a comparison, an IN list, BETWEEN, a DATE column
// given a value by INSERT or UPDATE), Oracle converts the other value to a date: text with the
// session's date format. The other side is wrapped in ora_as_date(...), so that
// H.DATA_ABATE = :DATA_ABATE works with a date or a text bound, and l.data = '15/12/2026' with
// the text the filter form writes.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteDateComparisons(ast::Statement& statement);

}  // namespace plantdb::dialect
