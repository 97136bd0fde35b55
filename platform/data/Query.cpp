#include "platform/data/Query.h"

#include <numeric>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/FetchedRows.h"
#include "platform/data/SqlText.h"

namespace r10::data {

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
    FetchedRows fetched(requireConnection().typeMap(), displayName());
    requireConnection().session().execute(text().toStdString(), boundParameters(), fetched);
    std::vector<FieldDef> fields = fetched.takeFields();
    std::vector<Row> rows = fetched.takeRows();
    std::vector<int> view(rows.size());
    std::iota(view.begin(), view.end(), 0);
    activate(std::move(fields), std::move(rows), std::move(view));
}

void Query::close() {
    if (isActive())
        deactivate();
}

qint64 Query::execute() {
    return requireConnection().session().execute(text().toStdString(), boundParameters()).rowsAffected;
}

Connection& Query::requireConnection() const {
    if (connection_ == nullptr)
        throw DataError(QStringLiteral("%1: no connection").arg(displayName()));
    return *connection_;
}

plantdb::Parameters Query::boundParameters() const {
    plantdb::Parameters bound;
    for (const auto& parameter : params_)
        bound.push_back({parameter.name().toStdString(), parameter.databaseValue()});
    return bound;
}

}  // namespace r10::data
