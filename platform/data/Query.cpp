/*
 * Runs a statement with its parameters and turns the result into dataset rows or a count of
 * changed rows. setSql finds the parameters, callers give them values through paramByName, and
 * open and execute both go through run, which binds them. open builds fields, rows and view as
 * locals and calls activate last, so an exception on the way leaves the dataset inactive.
 */
#include "platform/data/Query.h"

#include <numeric>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/DatabaseValue.h"
#include "platform/data/FieldValue.h"
#include "platform/data/SqlText.h"

namespace r10::data {
namespace {

// Fields keep the order of the columns, which storedRow relies on. Selecting both a.ID and b.id is
// refused; an alias for one of them tells them apart.
std::vector<FieldDef> fieldDefs(const std::vector<plantdb::Column>& columns, const TypeMap& typeMap,
                                const QString& queryName) {
    std::vector<FieldDef> fields;
    for (const auto& column : columns) {
        FieldDef field = typeMap.fieldDef(column);
        for (const auto& earlier : fields) {
            // A field name must name one field: reading by name could not tell the two apart.
            if (earlier.name.compare(field.name, Qt::CaseInsensitive) == 0) {
                throw DataError(
                    QStringLiteral("%1: the result has two columns named \"%2\"").arg(queryName, field.name));
            }
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

Row storedRow(const std::vector<plantdb::Value>& values, const std::vector<FieldDef>& fields) {
    Row row;
    row.reserve(values.size());
    // Values and fields are paired by position without a check, so fields must be at least as long
    // as values. A value that does not fit its field throws, and the whole open fails.
    for (std::size_t i = 0; i < values.size(); ++i)
        row.push_back(storedValue(fromDatabaseValue(values[i]), fields[i]));
    return row;
}

}  // namespace

void Query::setSql(const QStringList& lines) {
    close();
    sql_ = lines;
    std::vector<Parameter> refreshed;
    for (const QString& name : parameterNames(text())) {
        refreshed.emplace_back(name);
        for (const auto& old : params_) {
            // Unassigned parameters are skipped, since setValue would mark them as assigned with
            // NULL and run would no longer refuse them.
            if (old.isAssigned() && old.name().compare(name, Qt::CaseInsensitive) == 0)
                refreshed.back().setValue(old.value());
        }
    }
    // The old parameters are needed until here. References obtained earlier from paramByName are
    // invalid afterwards.
    params_ = std::move(refreshed);
}

void Query::setText(const QString& text) {
    setSql(text.split(QLatin1Char('\n')));
}

Parameter& Query::paramByName(const QString& name) {
    for (auto& parameter : params_) {
        if (parameter.name().compare(name, Qt::CaseInsensitive) == 0)
            return parameter;
    }
    throw DataError(QStringLiteral("%1: parameter :%2 not found in the statement").arg(displayName(), name));
}

void Query::open() {
    if (isActive())
        return;
    // Refused before it runs: opening must never change data as a side effect.
    if (!returnsRows(text())) {
        throw DataError(
            QStringLiteral("%1: the statement returns no rows; run it with execute").arg(displayName()));
    }
    // run throws when there is no connection, so connection_ can be used on the next line.
    const plantdb::ResultSet result = run();
    std::vector<FieldDef> fields = fieldDefs(result.columns, connection_->typeMap(), displayName());
    std::vector<Row> rows;
    rows.reserve(result.rows.size());
    for (const auto& values : result.rows)
        rows.push_back(storedRow(values, fields));
    std::vector<int> view(rows.size());
    // The view starts in fetched order: three rows give 0, 1, 2.
    std::iota(view.begin(), view.end(), 0);
    activate(std::move(fields), std::move(rows), std::move(view));
}

void Query::close() {
    if (isActive())
        deactivate();
}

qint64 Query::execute() {
    return run().rowsAffected;
}

plantdb::ResultSet Query::run() {
    if (connection_ == nullptr)
        throw DataError(QStringLiteral("%1: no connection").arg(displayName()));
    // databaseValue throws for a parameter without a value, so every bind is checked before
    // anything is sent.
    plantdb::Parameters bound;
    for (const auto& parameter : params_)
        bound.push_back({parameter.name().toStdString(), parameter.databaseValue()});
    return connection_->session().execute(text().toStdString(), bound);
}

}  // namespace r10::data
