// Shared helpers of the corpus tests: results turned into comparable text tables, the staging
// protocol as the plug-in runs it, and statement lines joined as the data layer sends them.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/PlugInCorpus.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/Session.h"
#include "plantdb/Value.h"

namespace r10::test::corpus {

using Row = std::vector<plantdb::Value>;
// Rows as text: a number by its value whatever its C++ type ("5", "5.62"), text quoted
// ("'UE'"), dates as "DATE 2026-12-05 18:00:00", NULL as "NULL".
using Table = std::vector<std::vector<std::string>>;

inline const plantdb::Value kNull = plantdb::Null{};

plantdb::DateTime at(int year, int month, int day, int hour = 0, int minute = 0);

std::string describe(const plantdb::Value& value);
Table table(const std::vector<Row>& rows);

std::vector<std::string> columnNames(const plantdb::ResultSet& result);
// The named columns of every row, in the result's order; a name the result lacks throws.
Table rowsOf(const plantdb::ResultSet& result, const std::vector<std::string>& names);
// Every column of every row.
Table rowsOf(const plantdb::ResultSet& result);
// For statements that do not order their rows.
Table sorted(Table rows);

// Rows turned a quarter: one line for each column, its name and then its value in every row. A result of
// many columns reads best this way.
Table byColumn(const std::vector<std::string>& names, const Table& rows);

// A table written as text, one line of text for each line of the table: cells separated by "|", the blanks
// around a cell ignored, blank lines skipped.
Table parseTable(std::string_view text);

// The table as text in aligned columns, as the expected tables are written.
std::string alignedText(const Table& table);

// The text of an expected table kept in the expected/ folder beside these tests. Throws when it cannot be
// read.
std::string expectedTable(std::string_view fileName);

// Succeeds when `actual` is the table written in `expected`; otherwise the message shows the lines that
// differ, as expected and as they are, and the whole table as it is.
::testing::AssertionResult matchesTable(const Table& actual, std::string_view expected);

// The staging protocol: clear the key, then one InsereClausulaIn per value (the column follows
// the value's kind: whole and floating-point numbers, date-times, text).
void stageList(plantdb::Session& session, int key, const std::vector<plantdb::Value>& values);

}  // namespace r10::test::corpus
