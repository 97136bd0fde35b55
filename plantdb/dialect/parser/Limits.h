// Bounds on what one statement may hold. The translator refuses a statement beyond one of them
// with ORA-03001 and the position where the statement goes beyond it, so that neither its own
// passes over the tree (which recurse once per level) nor SQLite ever meet a statement they
// cannot take. The SQLite figures are those of SQLite as built by default; a test checks them
// against the library's run-time limits.
#pragma once

#include <cstddef>

namespace plantdb::dialect {

// Levels of a statement's tree as written (sub-queries included), and of an expression tree as
// SQLite builds it (SQLITE_MAX_EXPR_DEPTH).
inline constexpr int kMaxDepth = 1000;
// Queries joined by set operators into one SQLite compound (SQLITE_MAX_COMPOUND_SELECT).
inline constexpr int kMaxCompoundTerms = 500;
// Tables SQLite joins in one query, those of the inline views it merges into the query included.
inline constexpr int kMaxJoinedTables = 64;
// Arguments of one SQLite function call (SQLITE_MAX_FUNCTION_ARG).
inline constexpr std::size_t kMaxFunctionArguments = 127;
// Distinct parameters, SQLite numbering them ?1 ... (SQLITE_MAX_VARIABLE_NUMBER).
inline constexpr std::size_t kMaxParameters = 32766;
// Entries of SQLite's parser stack (YYSTACKDEPTH): what nesting of parentheses, sub-queries,
// calls and CASE the SQLite text may have.
inline constexpr int kSqliteParserStack = 100;

}  // namespace plantdb::dialect
