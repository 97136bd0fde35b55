// NVL(a, b) is a itself when a can never be NULL (see Nullability.h). Oracle gives the same
// value either way; SQLite, given the bare column, can look a join up by its key instead of
// testing every pair of rows.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteNvl(ast::Statement& statement);

}  // namespace plantdb::dialect
