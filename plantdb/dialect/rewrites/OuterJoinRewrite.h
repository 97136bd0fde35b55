// Oracle's (+) outer joins become SQLite LEFT JOINs, in every query block (inline views,
// sub-queries and union branches too). Within a block, each top-level AND term of the WHERE
// whose (+)-marked columns all belong to one FROM item X moves into X's join condition, and X
// becomes LEFT JOIN X ON (term AND term ...). The items without marks stay first, comma-joined in
// written order; the LEFT JOINs follow in an order where each condition refers only to items
// already written. (+) inside OR or IN is ORA-01719; marks on two items in one term ORA-01468;
// items outer-joined to each other ORA-01416.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteOuterJoins(ast::Statement& statement);

}  // namespace plantdb::dialect
