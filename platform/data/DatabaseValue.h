// Values crossing between the data-access layer (QVariant) and the embedded database
// (plantdb::Value).
#pragma once

#include <QString>
#include <QVariant>

#include "plantdb/Value.h"
#include "platform/data/FieldDef.h"

namespace r10::data {

// Whole numbers become qlonglong, floating point double, text QString, date-times a calendar
// QDateTime (see calendarDateTime), binary QByteArray, null an invalid QVariant.
QVariant fromDatabaseValue(const plantdb::Value& value);

// A fetched value in its field's stored form (FieldValue.h): what storedValue gives for
// fromDatabaseValue(value), with the same DataError for a value the field cannot hold, but a value already
// in its field's kind (text in a text field, a date-time in a date-time field, ...) is made without the
// QVariant between.
QVariant storedFromDatabase(const plantdb::Value& value, const FieldDef& field);

// A value to bind to a parameter: integers, floating point, QDate (midnight), QDateTime (the date
// and time of day it shows),
// QString, QByteArray, or an invalid QVariant (or an invalid date) for null. Anything else,
// such as a bool, throws DataError naming the parameter.
plantdb::Value toDatabaseValue(const QVariant& value, const QString& parameterName);

}  // namespace r10::data
