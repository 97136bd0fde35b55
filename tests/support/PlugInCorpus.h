// Every statement text the plug-in sends, assembled as its forms and dialogs assemble them,
// with the result columns and parameters Oracle gives each.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/dialect/Translation.h"

namespace r10::test {

using plantdb::dialect::StatementKind;

struct PlugInStatement {
    std::string name;
    std::string text;
    StatementKind kind;
    std::vector<std::string> columns;     // result column names, queries only
    std::vector<std::string> parameters;  // in order of first use
};

inline void PrintTo(const PlugInStatement& statement, std::ostream* out) {
    *out << statement.name;
}

std::vector<PlugInStatement> plugInStatements();

// Result columns as Oracle names them: the master statement's and the detail statement's.
std::vector<std::string> masterColumns();
std::vector<std::string> detailColumns();

// Lines joined as the data layer joins a statement's lines.
std::string lines(std::initializer_list<std::string_view> parts);
// Every occurrence of from, compared without regard to case, replaced by to.
std::string replaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to);

// The text as the filter form completes a pick statement with a company code and the slaughter
// date's text (quoted here).
std::string lotPick(std::string_view company = "7", std::string_view date = "15/12/2026");
std::string chamberPick(std::string_view company = "7", std::string_view date = "15/12/2026");
// The detail statement as a report run rewrites it, with literal lists of openings and chambers.
std::string detailAsRun(const std::string& openings, const std::string& chambers);
// The multi-selection dialog's text around a pick statement after a search on searchColumn;
// activeOnly: the status filter (offered for statements with an ATIVO column) on "Ativos".
std::string multiSelectionSearch(const std::string& pick, const std::string& searchColumn, bool activeOnly);

}  // namespace r10::test
