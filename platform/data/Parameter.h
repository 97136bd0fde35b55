// One named parameter of a query: its name as first written in the statement and the value
// bound to it. A parameter that was never given a value refuses to run, so a forgotten bind is
// an error rather than a silent NULL.
#pragma once

#include <QString>
#include <QVariant>

#include "plantdb/Value.h"

namespace r10::data {

class Parameter {
public:
    explicit Parameter(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    bool isAssigned() const { return assigned_; }
    const QVariant& value() const { return value_; }

    // Integer, floating point, date, date-time, text or binary; an invalid QVariant is NULL.
    // Other types throw DataError here, where the caller can see them.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }

    // The bound value for the database; throws DataError when none was assigned.
    const plantdb::Value& databaseValue() const;

private:
    QString name_;
    QVariant value_;
    plantdb::Value bound_;
    bool assigned_ = false;
};

}  // namespace r10::data
