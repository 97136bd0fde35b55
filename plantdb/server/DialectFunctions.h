// The functions of the server's schema "ora" that the PostgreSQL printer calls where the server's
// own meaning is not Oracle's. They behave as the SQLite functions of Builtins.h do, with dates as
// timestamps instead of day counts, and read the session's settings quira.nls_date_format (Oracle's
// default DD-MON-RR when unset) and quira.nls_numeric_characters (decimal character, then group
// character; ".," when unset). An Oracle error is raised with its code first in the message
// ("ORA-01722: invalid number").
//
//   ora.text(text | numeric | timestamp)   Oracle's text for a value, as || and implicit
//                                          conversion write it: 7.5 -> '7,5' with ',' as decimal
//                                          character, 0.5 -> ',5', 1E+70 where the plain text would
//                                          pass 64 characters; a date in NLS_DATE_FORMAT; NULL for ''
//   ora.to_char(n, model)                  TO_CHAR of a number with a model of 9, 0, D, G, '.', ','
//                                          and a leading FM (ORA-01481 for any other), D and G the
//                                          session's characters, '#' when the number does not fit
//   ora.concat(VARIADIC text[])            a || b || ...: NULL counts as empty, NULL when the result is;
//                                          ORA-01489 beyond 4000 bytes
//   ora.as_number(text | numeric)          text read as a number with the session's decimal character
//                                          (blanks around it allowed), ORA-01722 when it is none
//   ora.substr(s, p [, n])                 SUBSTR: p = 0 counts as 1, p < 0 from the end, n < 1 NULL
//   ora.number_column(x, p, s)             the value a NUMBER(p, s) column stores: rounded to s places,
//                                          ORA-01438 beyond the precision
//   ora.text_column(x, n, c)               the value a VARCHAR2(n) column stores: ORA-12899 naming
//                                          column c beyond n characters
//   ora.upper, ora.lower, ora.trim, ora.ltrim, ora.rtrim (text)    NULL for an empty result
//   ora.replace(s, from [, to])            from NULL gives s, to NULL removes; ORA-01489 beyond 4000 bytes
//   ora.number(n)                          n itself, ORA-01426 from 10^126 on: every result of + - * /
//   ora.divisor(n)                         n itself, ORA-01476 for zero: the divisor of every /
//   ora.sysdate()                          the statement's time, to the second
//   ora.add_days(d, n), ora.subtract_days(d, n), ora.days_between(a, b)    DATE arithmetic in days;
//                                          ORA-01841 for a date outside the years 1 to 9999
//   ora.date_to_char(d [, model]), ora.to_date(s [, model]), ora.as_date(text | timestamp)
//                                          dates written and read with the date models of
//                                          DateFormat.h (DD, MM, MON, MONTH, YYYY, YY, RR, RRRR, HH,
//                                          HH12, HH24, MI, SS, AM/PM, separators, "quoted text"),
//                                          English names in the case of their element, reading as
//                                          leniently as Oracle, what a model lacks from the
//                                          statement's date, and each fault with Oracle's code
//                                          (ORA-01843 not a month, ORA-01830 text left over, ...)
#pragma once

#include <string>
#include <vector>

namespace plantdb::server {

// The statements that create (or replace) the schema ora and its functions, in order.
std::vector<std::string> dialectFunctionStatements();

}  // namespace plantdb::server
