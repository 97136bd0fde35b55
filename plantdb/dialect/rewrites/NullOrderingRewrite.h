// Oracle sorts NULL as the largest value (last ascending, first descending), SQLite as the
// smallest: every ORDER BY item, of a query or of a window, gets its NULLS placement spelt out
// unless the text already says it.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteNullOrdering(ast::Statement& statement);

}  // namespace plantdb::dialect
