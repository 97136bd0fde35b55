// Writes a bound statement, rewritten or not, in the dialect's own notation, for tests and
// diagnostics: Oracle's spelling of operators and set operators, names and aliases as written (no alias
// an engine's text gives an item or a result), parameters by name, and identifiers quoted only where
// Oracle needs the quotes. What the rewrites made shows as it stands in the tree: a CASE made from
// DECODE (CASE NULL-SAFE x WHEN ... where a NULL x meets a NULL value), a LEFT JOIN ... ON made from
// (+), the function a node now calls (ora_concat(...)) where it no longer names Oracle's.
#pragma once

#include <string>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

std::string printTree(const ast::Statement& statement);

}  // namespace plantdb::dialect
