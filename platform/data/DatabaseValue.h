// Values crossing between the data-access layer (QVariant) and the embedded database
// (plantdb::Value).
#pragma once

#include <QString>
#include <QVariant>

#include "plantdb/Value.h"

namespace r10::data {

// Whole numbers become qlonglong, floating point double, text QString, date-times a calendar
// QDateTime (see calendarDateTime), binary QByteArray, null an invalid QVariant.
QVariant fromDatabaseValue(const plantdb::Value& value);

// A value to bind to a parameter: integers, floating point, QDate (midnight), QDateTime (the date
// and time of day it shows),
// QString, QByteArray, or an invalid QVariant (or an invalid date) for null. Anything else,
// such as a bool, throws DataError naming the parameter.
plantdb::Value toDatabaseValue(const QVariant& value, const QString& parameterName);

}  // namespace r10::data
