// Rows of "Oracle text -> result rows" on the small plant of the semantic tests: lots 10 (15/12/2026,
// destination EU, bought of abel) and 20 (16/12/2026, no destination, bought of Bruno); destinations CN
// (priority 1, inactive), EU (priority 2) and MI (no priority); nine people (QUIRA_VEN.ENTIDADE, codes 1 to
// 9: abel, Bruno, Érica, Fábio, elza, Ana, Ângela, ana, Zebu Agro, the last a company); the session's company
// 7, its user RELATORIO, its settings those of QUIRA.SET_NLS_PARAMETERS. One table for both engines: the
// embedded database runs every row, the server every row without a serverGap.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "plantdb/Value.h"

namespace plantdb {

void PrintTo(const Value& value, std::ostream* os);

namespace test {

using Rows = std::vector<std::vector<Value>>;

struct RowsCase {
    std::string oracle;
    Parameters parameters;
    Rows rows;
    // What the server's translation does not give yet; nullptr when it gives Oracle's rows.
    const char* serverGap = nullptr;
};

void PrintTo(const RowsCase& row, std::ostream* os);

// The day count of a date, as the embedded database holds it.
double day(int year, int month, int dayOfMonth);

// The login of the rows' sessions and the plant role's password, on both engines.
inline constexpr const char* kLogin = "RELATORIO";
inline constexpr const char* kLoginPassword = "senha-de-teste";
inline constexpr const char* kRolePassword = "Papel-2026";

// The plant's rows above, as the INSERT statements a session with the role on runs once.
std::vector<std::string> plantStatements();

std::vector<RowsCase> expressionsRows();
std::vector<RowsCase> conversionsRows();
std::vector<RowsCase> queriesRows();
std::vector<RowsCase> nvlRows();
std::vector<RowsCase> datesRows();
// Oracle's built-in functions, and the number and date text they read and write.
std::vector<RowsCase> functionsRows();
// Date text read and written with Oracle's date models (every element of DateFormat.h), what a model
// lacks taken from the statement's date.
std::vector<RowsCase> dateModelRows();
// Rows of a session that set no language settings: Oracle's defaults, dates as DD-MON-RR.
std::vector<RowsCase> newSessionRows();
// The cases of the embedded database's function tables (tests/plantdb/dialect/functions) as Oracle
// text: concatenation, arithmetic, SUBSTR, TO_CHAR, text functions, Oracle's limit of 4000 bytes.
std::vector<RowsCase> builtinRows();
// Oracle's text for a number, and text read as a number, with the session's decimal character ','.
std::vector<RowsCase> numberTextRows();
// TO_CHAR of a number with the models of NumberFormat.h, decimal ',' and group '.'.
std::vector<RowsCase> numberModelRows();
// The order and comparison of text, on people whose names mix upper and lower case and accents.
std::vector<RowsCase> textOrderRows();
// Statements far longer than they look: nested DECODEs, long chains of operators.
std::vector<RowsCase> longStatementRows();

// A statement that fails while it runs, with Oracle's code.
struct ErrorCase {
    const char* oracle;
    Parameters parameters;
    const char* code;
    const char* serverGap = nullptr;  // as RowsCase::serverGap
};

void PrintTo(const ErrorCase& row, std::ostream* os);

std::vector<ErrorCase> runTimeErrorRows();
// The errors of the embedded database's function tables, as Oracle text.
std::vector<ErrorCase> builtinErrorRows();
// Date text TO_DATE cannot read, and date models it refuses.
std::vector<ErrorCase> dateModelErrorRows();

}  // namespace test
}  // namespace plantdb
