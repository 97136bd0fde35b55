// What a column declared with a precision or a size keeps of a value that an INSERT or an UPDATE gives
// it, as Oracle stores it. Pure functions, no database.
//
// NUMBER(p, s) rounds the value to s places after the point, half away from zero (NUMBER(6) keeps 1.5 as
// 2, NUMBER(6,2) keeps 1.005 as 1.01), and refuses a value that then has more than p - s digits before
// the point (ORA-01438). VARCHAR2(n) refuses text of more than n characters (ORA-12899, naming the
// column): the plant's catalog declares its sizes in characters.
#pragma once

#include <string_view>

#include "plantdb/dialect/functions/NumberFormat.h"

namespace plantdb::dialect {

// The value a NUMBER(precision, scale) column stores; precision above 0, scale 0 or more.
Decimal numberForColumn(const Decimal& value, int precision, int scale);

// The same for a whole number, which no scale rounds (the common case of a key or a code, checked
// without building its decimal): throws ORA-01438 when it has more than precision - scale digits.
void checkIntegerForColumn(long long value, int precision, int scale);

// Throws ORA-12899 when text (UTF-8) holds more than size characters; column is its quoted name,
// "SCHEMA"."TABLE"."COLUMN".
void checkTextForColumn(std::string_view text, int size, std::string_view column);

}  // namespace plantdb::dialect
