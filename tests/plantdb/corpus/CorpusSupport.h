// Shared helpers of the corpus tests: results turned into comparable text tables, the staging
// protocol as the plug-in runs it, and statement lines joined as the data layer sends them.
#pragma once

#include "PlugInCorpus.h"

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

// The staging protocol: clear the key, then one InsereClausulaIn per value (the column follows
// the value's kind: whole and floating-point numbers, date-times, text).
void stageList(plantdb::Session& session, int key, const std::vector<plantdb::Value>& values);

}  // namespace r10::test::corpus
