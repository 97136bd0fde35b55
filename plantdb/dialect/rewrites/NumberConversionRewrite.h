// Where text meets a number, Oracle converts the text to a number (ORA-01722 when it is none);
// SQLite instead compares text and numbers as different kinds of value ('8' > 9 is true there) or
// guesses from column affinity. The text side is wrapped in ora_as_number(...), which converts
// with the session's decimal character at run time, so that a text-bound parameter compares as
// the number it holds.
//
//   where                                       what converts
//   a = b, a <> b, a < b, a <= b, a > b, a >= b  the text operand, when the other is a number
//   x IN (a, b, ...), x BETWEEN a AND b          every text operand, when one of them is a number
//   x IN (SELECT c ...)                          x when it is text and c a number; c when x is a
//                                                number and c text
//   DECODE(e, s1, r1, s2, r2, ...)               e and s2, s3... to the type of s1: text to a number
//                                                (ora_as_number), numbers and dates to text
//                                                (ora_to_char, ora_date_to_char), text to a date
//                                                (ora_as_date)
//
// Oracle decides IN and BETWEEN pair by pair (x = a OR x = b; x >= a AND x <= b). Converting every
// text operand once a number is among them gives the same answer except where a text x meets both
// text and numbers ('10' IN ('010', 5) is false in Oracle): such a list is refused (ORA-03001) rather
// than answered differently. Comparisons with a DATE are the date rule's (DateConversionRewrite).
// Operands whose type is not known (NULL) stay as they are.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteNumberConversions(ast::Statement& statement);

}  // namespace plantdb::dialect
