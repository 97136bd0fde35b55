// Every statement text the plug-in sends, assembled as its forms and dialogs assemble them,
// with the result columns and parameters Oracle gives each.
#pragma once

#include <string>
#include <vector>

#include "plantdb/dialect/Translation.h"

namespace plantdb::dialect::test {

struct PlugInStatement {
    std::string name;
    std::string text;
    StatementKind kind;
    std::vector<std::string> columns;     // result column names, queries only
    std::vector<std::string> parameters;  // in order of first use
};

std::vector<PlugInStatement> plugInStatements();

// The text as the filter form completes a pick statement (company 7, slaughter date 15/12/2026).
std::string lotPick();
std::string chamberPick();
// The detail statement as a report run rewrites it, with literal lists of openings and chambers.
std::string detailAsRun(const std::string& openings, const std::string& chambers);
// The multi-selection dialog's text around a pick statement after a search on searchColumn;
// activeOnly: the status filter (offered for statements with an ATIVO column) on "Ativos".
std::string multiSelectionSearch(const std::string& pick, const std::string& searchColumn, bool activeOnly);

}  // namespace plantdb::dialect::test
