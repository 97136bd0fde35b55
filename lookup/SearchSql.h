// The query text of the lookup dialogs as plain lines: the wrapped base statement, the search line
// placed between the two markers, the status filter line and the order line of a title click. No
// widget and no database here; the dialogs bind the search value themselves.
#pragma once

#include <QString>
#include <QStringList>

namespace r10::lookup {

// The operator list of the search, in the order of the operator box: "Iniciado", "Finalizado",
// "Contendo", "=", "<", "<=", ">", ">=", "<>".
const QStringList& searchOperators();

// The case options of the search box: "&Maiúsculas", "Mi&núsculas", "&Idêntico".
enum class CaseOption { Upper, Lower, Exact };

// A condition that follows the column expression, and the value bound to its parameter.
struct SearchCondition {
    QString text;  // "LIKE :P1", "<= :P1", ...
    QString value;
    bool operator==(const SearchCondition&) const = default;
};

// The search line and the value bound to its parameter.
struct SearchLine {
    QString line;  // WHERE UPPER("Descrição") LIKE :P1
    QString value;
    bool operator==(const SearchLine&) const = default;
};

// The name of the search value's parameter, without the colon.
QString searchParameter();

// A column name as a double-quoted identifier, double quotes inside it doubled.
QString quotedIdentifier(const QString& name);

// The condition for one operator of the list on the value without its outer blanks. The three LIKE
// operators add the percent signs to the value; a percent sign or underscore the user typed keeps its
// LIKE meaning. Any other text is refused (LookupError): it would go into the statement's text.
SearchCondition searchCondition(const QString& searchOperator, const QString& value);

// The search line on `column`: UPPER or LOWER around the column with the value turned to that case
// letter by letter (accented letters included), or the bare column and the value as typed.
SearchLine searchLine(const QString& column, CaseOption option, const QString& searchOperator,
                      const QString& text);

// The multi-selection dialog's base text: "SELECT T.*  FROM (", the statement, ") T " and the markers.
QStringList multiSelectionBase(const QString& statement);
// The single-selection dialog's base text: "SELECT * FROM (", the statement, ")", the markers and,
// when `orderField` is not blank, the order line on that column.
QStringList singleSelectionBase(const QString& statement, const QString& orderField);

// Puts `line` right after the WHERE marker, replacing the lines an earlier search put between the
// markers. The markers are found as the last lines that contain them (line 0 when missing).
void replaceSearchLine(QStringList& lines, const QString& line);

// Replaces the last ORDER BY marker and every line after it by the marker and an order line on `column`.
void replaceOrderLine(QStringList& lines, const QString& column);

// The status filter line: " AND <column> = 1 " with only the active rows asked for, " AND <column> = 0 "
// with only the inactive ones, an empty line with both.
QString statusLine(const QString& statusColumn, bool active, bool inactive);

// The status column's name: `nomeCampoAtivo` when given, else "ATIVO" when the statement holds those
// letters in any case anywhere, else empty (no status filter).
QString statusColumnName(const QString& statement, const QString& nomeCampoAtivo);

}  // namespace r10::lookup
