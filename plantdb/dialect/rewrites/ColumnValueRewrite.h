// A value that an INSERT or an UPDATE gives a column declared NUMBER(p, s) or VARCHAR2(n) is stored as
// Oracle stores it: rounded to the column's scale, refused beyond its precision (ORA-01438) or its size
// (ORA-12899). SQLite keeps whatever it is given, so each such value is wrapped in
// ora_number_column(v, p, s) or ora_text_column(v, n, '"SCHEMA"."TABLE"."COLUMN"') (Builtins.h), which
// decide on the value at run time, bound parameters included; a literal the column holds as written (a
// whole number of few enough digits, short enough text, NULL) is left alone. A NUMBER without a precision,
// a DATE and a BLOB keep what they are given.
#pragma once

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

void rewriteColumnValues(ast::Statement& statement);

}  // namespace plantdb::dialect
