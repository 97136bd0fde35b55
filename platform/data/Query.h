// A statement on the connection: SQL held as lines, named parameters found in the text, and,
// for a query that returns rows, all of them fetched at open and read through typed fields
// whose types follow the connection's type map.
#pragma once

#include <vector>

#include <QStringList>

#include "plantdb/Value.h"
#include "platform/data/DataSet.h"
#include "platform/data/Parameter.h"

namespace r10::data {

class Connection;

class Query : public DataSet {
    Q_OBJECT

public:
    explicit Query(QObject* parent = nullptr) : DataSet(parent) {}

    // The connection statements run on; not owned.
    void setConnection(Connection* connection) { connection_ = connection; }
    Connection* connection() const { return connection_; }

    // Setting the lines closes the query and finds its parameters again; a parameter whose name
    // is still there keeps its value.
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines);
    // The text as lines (split at "\n"), and back (joined with "\n").
    void setText(const QString& text);
    QString text() const { return sql_.join(QLatin1Char('\n')); }

    const std::vector<Parameter>& params() const { return params_; }
    // Without regard to case; throws DataError for a name the statement does not use.
    Parameter& paramByName(const QString& name);

    // Runs the statement and fetches every row; the statement must return rows. Database errors
    // pass through as plantdb::DatabaseError.
    void open() override;
    void close() override;
    // Runs a statement that returns no rows (INSERT, DELETE, a BEGIN ... END; block, SET ROLE)
    // and gives the number of rows it changed.
    qint64 execute();

private:
    // The connection statements run on; throws DataError when there is none.
    Connection& requireConnection() const;
    plantdb::Parameters boundParameters() const;

    Connection* connection_ = nullptr;
    QStringList sql_;
    std::vector<Parameter> params_;
};

}  // namespace r10::data
