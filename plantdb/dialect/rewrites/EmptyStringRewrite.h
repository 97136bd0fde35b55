// Oracle keeps no empty strings: the literal '' is NULL wherever it stands. Runs before the
// binder, so that '' types and matches as NULL does.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteEmptyStrings(ast::Statement& statement);

}  // namespace plantdb::dialect
