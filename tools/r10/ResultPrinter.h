// Prints result sets of the command line: tab-separated values or an aligned table.
#pragma once

#include <ostream>
#include <string>

#include "plantdb/Value.h"

namespace r10::tools {

enum class OutputFormat { Tsv, Table };

// A value as the command line shows it: NULL empty; numbers as Oracle prints them, with '.' and at
// most 15 significant digits (.5, 44.54); dates dd/mm/yyyy hh:nn:ss; binary as 0x and hexadecimal
// digits.
std::string displayText(const plantdb::Value& value);

// tsv: a header line of column names, one line per row, tab, newline and backslash inside a value
// written \t, \n, \\. table: the same cells aligned in columns (a tab written \t, a line break as a
// blank), then the number of rows.
void printResult(std::ostream& out, const plantdb::ResultSet& result, OutputFormat format);

}  // namespace r10::tools
