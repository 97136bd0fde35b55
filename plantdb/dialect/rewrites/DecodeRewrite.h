// DECODE(e, s1, r1, ..., [default]) becomes SQLite's simple CASE e WHEN s1 THEN r1 ... ELSE default
// END, which evaluates e once, tries the search values in order up to the first match and evaluates
// only the chosen result, as Oracle does. A translation that repeated e in every comparison would
// grow twice as large with each DECODE nested in the first argument of another.
//
// DECODE finds NULL equal to NULL, where the = of a simple CASE never matches NULL. So where both e
// and a search value may be NULL, each such side is compared as ifnull(v, zeroblob(0)): the empty
// blob is a value no DECODE operand can have (Oracle cannot compare binary values in DECODE, and
// such an operand is refused here), so a NULL meets a NULL and nothing else. Where e, or every
// search value, can never be NULL, the plain simple CASE already means what DECODE means.
//
// PostgreSQL compares NULL-safely itself (IS NOT DISTINCT FROM): there the CASE is only marked
// (Expr::matchesNull) for its printer, and no value is wrapped.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

// A call of Oracle's DECODE, not yet rewritten.
bool isDecode(const ast::Expr& expr);

// How a NULL operand comes to meet a NULL search value.
enum class DecodeNulls {
    EmptyBlobKey,    // SQLite: ifnull(v, zeroblob(0)) on both sides
    MarkedNullSafe,  // an engine with IS NOT DISTINCT FROM: the CASE is marked matchesNull
};

void rewriteDecode(ast::Statement& statement, DecodeNulls nulls);

}  // namespace plantdb::dialect
