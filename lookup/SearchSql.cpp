/*
 * Builds and edits the lookup query as a list of text lines. A base function wraps the caller's
 * statement and adds two marker lines after it; searches and title clicks find those markers again
 * and rewrite the lines around them, so each edit must leave both in place. The searched value
 * stays out of the text and travels beside it, to be bound to the parameter.
 */
#include "lookup/SearchSql.h"

#include "lookup/LookupError.h"
#include "lookup/SearchStatements.h"

namespace r10::lookup {
namespace {

QString textOf(std::string_view line) {
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

// The last line that contains `marker`; 0 when none does, as the dialogs always count it.
qsizetype lastLineWith(const QStringList& lines, std::string_view marker) {
    const QString wanted = textOf(marker);
    // Going backwards finds the dialog's own marker even if the caller's statement, which stands
    // above it, contains the same text.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].contains(wanted))
            return i;
    }
    return 0;
}

QString parameterReference() {
    QString reference = QStringLiteral(":");
    reference.append(searchParameter());
    return reference;
}

}  // namespace

QString searchParameter() {
    return textOf(sql::SearchParameter);
}

// The three LIKE words must stay first, because searchCondition skips them by position.
const QStringList& searchOperators() {
    static const QStringList operators{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return operators;
}

QString quotedIdentifier(const QString& name) {
    QString quoted = name;
    // Inner quotes are doubled before the outer ones go on, or those would be doubled too: a"b
    // becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    quoted.prepend(QLatin1Char('"'));
    quoted.append(QLatin1Char('"'));
    return quoted;
}

SearchCondition searchCondition(const QString& searchOperator, const QString& value) {
    // For the text " ab ", Contendo binds %ab%; an empty text binds %%, which LIKE matches with
    // any value that is not null.
    const QString trimmed = value.trimmed();
    const QString percent = QStringLiteral("%");
    const QString like = QStringLiteral("LIKE ") + parameterReference();
    if (searchOperator == QLatin1String("Iniciado"))
        return {like, trimmed + percent};
    if (searchOperator == QLatin1String("Finalizado"))
        return {like, percent + trimmed};
    if (searchOperator == QLatin1String("Contendo"))
        return {like, percent + trimmed + percent};
    // Only the six comparison signs get past this, since the operator is copied into the
    // statement's text.
    if (!searchOperators().mid(3).contains(searchOperator))
        throw LookupError(QStringLiteral("Operador de pesquisa desconhecido: \"%1\"").arg(searchOperator));
    return {searchOperator + QLatin1Char(' ') + parameterReference(), trimmed};
}

SearchLine searchLine(const QString& column, CaseOption option, const QString& searchOperator,
                      const QString& text) {
    QString expression = quotedIdentifier(column);
    QString value = text;
    switch (option) {
        case CaseOption::Upper:
            expression = QStringLiteral("UPPER(") + expression + QLatin1Char(')');
            value = value.toUpper();
            break;
        case CaseOption::Lower:
            expression = QStringLiteral("LOWER(") + expression + QLatin1Char(')');
            value = value.toLower();
            break;
        case CaseOption::Exact:
            break;
    }
    const SearchCondition condition = searchCondition(searchOperator, value);
    QString line = textOf(sql::WherePrefix);
    line.append(expression);
    line.append(QLatin1Char(' '));
    line.append(condition.text);
    return {line, condition.value};
}

QStringList multiSelectionBase(const QString& statement) {
    return {textOf(sql::MultiSelectionStart), statement, textOf(sql::MultiSelectionEnd),
            textOf(sql::WhereMarker), textOf(sql::OrderByMarker)};
}

QStringList singleSelectionBase(const QString& statement, const QString& orderField) {
    QStringList lines{textOf(sql::SingleSelectionStart), statement, textOf(sql::SingleSelectionEnd),
                      textOf(sql::WhereMarker), textOf(sql::OrderByMarker)};
    // A blank field leaves the marker as the last line, where replaceOrderLine can still find it.
    if (!orderField.trimmed().isEmpty())
        lines.append(textOf(sql::OrderByPrefix) + quotedIdentifier(orderField.trimmed()));
    return lines;
}

void replaceSearchLine(QStringList& lines, const QString& line) {
    const qsizetype where = lastLineWith(lines, sql::WhereMarker);
    const qsizetype orderBy = lastLineWith(lines, sql::OrderByMarker);
    // With the markers at 3 and 5, the earlier search line at 4 goes together with the WHERE
    // marker, which is then put back; the lines from the ORDER BY marker on stay.
    if (orderBy > where)
        lines.remove(where, orderBy - where);
    lines.insert(where, textOf(sql::WhereMarker));
    lines.insert(where + 1, line);
}

void replaceOrderLine(QStringList& lines, const QString& column) {
    // Cutting from the marker on also drops an earlier order line, so repeated clicks do not pile
    // up clauses.
    lines.resize(lastLineWith(lines, sql::OrderByMarker));
    lines.append(textOf(sql::OrderByMarker));
    lines.append(textOf(sql::OrderByPrefix) + quotedIdentifier(column));
}

QString statusLine(const QString& statusColumn, bool active, bool inactive) {
    // Neither option chosen acts like both: no filter.
    if (active == inactive)
        return {};
    QString line = textOf(sql::StatusAnd);
    line.append(statusColumn);
    line.append(textOf(active ? sql::StatusActive : sql::StatusInactive));
    return line;
}

QString statusColumnName(const QString& statement, const QString& nomeCampoAtivo) {
    if (!nomeCampoAtivo.isEmpty())
        return nomeCampoAtivo;
    // The upper-case form is returned whatever the statement's spelling, as multiSelectionColumns
    // compares field names in upper case.
    const QString ativo = QStringLiteral("ATIVO");
    return statement.toUpper().contains(ativo) ? ativo : QString();
}

}  // namespace r10::lookup
