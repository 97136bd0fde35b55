// Oracle's rules for grouped and DISTINCT query blocks, which SQLite does not enforce (it would
// quietly pick a value from some row of the group): in a grouped block every column outside a
// group function must be a GROUP BY expression (ORA-00979, ORA-00937 without GROUP BY), and a
// DISTINCT block can be ordered only by what it selects (ORA-01791). Checked on bound blocks.
#pragma once

#include <vector>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void checkGrouping(const ast::QueryBlock& block, const std::vector<ast::OrderItem>& orderBy);

}  // namespace plantdb::dialect
