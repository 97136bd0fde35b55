// SQLite functions that give translated statements Oracle's meaning. The SQLite printer writes
// calls to exactly these names; they read the session's state (NLS settings, user, statement
// time) through the pointer given at registration.
//
// Every function returns NULL where Oracle would produce an empty string ('' is NULL), and refuses
// a text result longer than 4000 bytes, Oracle's limit for text in SQL, with ORA-01489 before it
// builds it.
// Dates are REAL day counts (see plantdb::DateTime).
//
//   ora_concat(a, b, ...)      a || b || ...: NULL counts as empty; NULL when the result is empty;
//                              numbers as Oracle prints them (125, 7.5, .5, -.5) with the session's
//                              decimal character
//   ora_sum(signs, a, b, ...)  a + b - c ...: signs holds one '+' or '-' per operand after the
//                              first ('+-' for a + b - c); left to right, integers exact while they
//                              fit in 64 bits; text converts (ORA-01722); a partial result beyond
//                              NUMBER's range raises ORA-01426; NULL when an operand is NULL
//   ora_date_sum(signs, a, b, ...)  the same where every partial result is a DATE (DATE + n,
//                              n + DATE, DATE - n, ...): a day count outside Oracle's calendar
//                              raises ORA-01841
//   ora_mul(a, b, ...)         a * b * ...: as ora_sum
//   ora_div(a, b)              a / b without truncation (7/2 = 3.5, 4/2 = 2); b = 0 raises
//                              ORA-01476, a quotient beyond NUMBER's range ORA-01426; NULL when an
//                              operand is NULL
//   ora_substr(s, p [, n])     SUBSTR: p = 0 counts as 1, p < 0 counts from the end; n < 1 gives
//                              NULL; characters, not bytes; numbers converted as by ora_concat
//   ora_to_char(x [, fmt])     TO_CHAR of a number (format models with 9 0 D G FM, rounding,
//                              '#' overflow) or of text (the text)
//   ora_date_to_char(d [, fmt]) TO_CHAR of a date; without fmt the session's NLS_DATE_FORMAT
//   ora_to_date(s [, fmt])     TO_DATE; without fmt the session's NLS_DATE_FORMAT; a year or month
//                              the text lacks, and the century of RR, from the statement time
//                              (SYSDATE); Oracle's errors (ORA-01843, ORA-01830, ...; see DateFormat.h)
//   ora_as_date(x)             implicit conversion where a DATE meets another value: text
//                              converts with NLS_DATE_FORMAT, a number (a date) passes unchanged
//                              when it lies in Oracle's calendar (ORA-01841 otherwise)
//   ora_as_number(x)           implicit conversion where text meets a number: text reads as a number
//                              with the session's decimal character (ORA-01722 when it is none),
//                              whole numbers as INTEGER; numbers pass unchanged
//   ora_number_column(x, p, s) the value a NUMBER(p, s) column stores (see ColumnValue.h): rounded to
//                              s places, ORA-01438 beyond the precision; text converts as in
//                              ora_as_number
//   ora_text_column(x, n, c)   the value a VARCHAR2(n) column stores: ORA-12899 naming column c beyond n
//                              characters; numbers as ora_concat prints them
//   ora_upper(s), ora_lower(s) case conversion of every letter, accented letters included
//   ora_trim(s), ora_ltrim(s), ora_rtrim(s)   blanks removed
//   ora_replace(s, from [, to])  REPLACE: from NULL gives s; to NULL removes
//   ora_length(s)              characters; NULL for NULL
//   ora_sysdate()              the statement time of the session (SessionState::statementTime)
//   ora_user()                 the session's user name
//
// LIKE is made case-sensitive on the connection by registerBuiltins.
#pragma once

#include <string>

#include "plantdb/SessionState.h"

struct sqlite3;

namespace plantdb::dialect {

// Registers the functions above on a connection; state must outlive the connection.
void registerBuiltins(sqlite3* db, SessionState* state);

// Oracle's text for a number in a concatenation or an implicit conversion: "125", "7.5", ".5",
// "-.5", with decimalCharacter in place of '.'. A double prints to its 15 reliable digits, so
// 0.1 + 0.2 prints ".3" (see Decimal::fromDouble).
std::string numberToText(double value, char decimalCharacter);
std::string numberToText(long long value);

}  // namespace plantdb::dialect
