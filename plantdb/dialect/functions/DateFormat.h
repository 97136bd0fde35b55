// Oracle date format models (TO_DATE, TO_CHAR of a date, the session's NLS_DATE_FORMAT): reading
// date text with a model and writing a date with one. Pure functions, no database.
//
// Elements: DD, MM, MON, MONTH, YYYY, YY, RR, RRRR, HH, HH12, HH24, MI, SS, AM/PM; separators
// - / , . ; : and blank; "quoted text". Month names are English (Oracle's AMERICAN language); a
// name is written in the case of its element (MON -> DEC, Mon -> Dec, mon -> dec).
//
// Reading is as lenient as Oracle's: any run of punctuation or blanks in the text matches a
// separator of the model, a number may have fewer digits than its element ('1/2/2026'), month names
// and AM/PM ignore case, RR and RRRR accept a four-digit year. Elements the model lacks default to
// the current year and month, day 1, midnight. Failures raise DatabaseError with Oracle's code:
// ORA-01821 unknown element, ORA-01810 an element twice, ORA-01830 text left over, ORA-01840 text too
// short, ORA-01858 a non-digit where a number belongs, ORA-01843 not a month, ORA-01847 / ORA-01839
// day out of range, ORA-01849 / ORA-01850 / ORA-01851 / ORA-01852 hour, minute, second out of range.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "plantdb/Value.h"

namespace plantdb::dialect {

// `today` gives the defaults above and the century of YY and RR.
DateTime parseDate(std::string_view text, std::string_view model, std::chrono::year_month_day today);

std::string formatDate(DateTime value, std::string_view model);

// Oracle's dates end with the year 9999; years before 1 do not occur in the plant's data, and are
// refused alike. A day count outside (or not a number at all) raises ORA-01841.
DateTime checkedDate(double days);

}  // namespace plantdb::dialect
