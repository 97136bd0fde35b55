// Which values of a bound query can never be NULL. Oracle's NULL guards (NVL) around such a value
// change nothing, and SQLite plans a join on a bare column far better than on a guarded one.
#pragma once

#include <map>
#include <set>
#include <string>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

// Per FROM item of a block, by the alias the SQLite text gives it: the columns declared (or, for
// an inline view, derived) NOT NULL.
using NotNullColumns = std::map<std::string, std::set<std::string>>;

// A call of Oracle's NVL, not yet mapped to SQLite's function.
bool isNvl(const ast::Expr& expr);

// Marks Expr::notNull on the expressions of the query's own block (not those of its sub-queries,
// which were marked when they were bound) and fills Query::notNullColumns. A column of an item
// that a (+) mark in the block's WHERE outer-joins may be NULL, whatever its declaration says.
void markNotNull(ast::Query& query, NotNullColumns columns);

// A compound query's column is never NULL only when it is never NULL in both branches.
void markCompoundNotNull(ast::Query& query);

}  // namespace plantdb::dialect
