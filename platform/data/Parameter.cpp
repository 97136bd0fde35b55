/*
 * Converts a value for the database when it is bound, and hands out the result when the statement
 * runs.
 */
#include "platform/data/Parameter.h"

#include "platform/data/DataError.h"
#include "platform/data/DatabaseValue.h"

namespace r10::data {

void Parameter::setValue(const QVariant& value) {
    // Conversion comes first: if it throws, the earlier value and the assigned state remain.
    bound_ = toDatabaseValue(value, name_);
    value_ = value;
    assigned_ = true;
}

const plantdb::Value& Parameter::databaseValue() const {
    if (!assigned_)
        throw DataError(QStringLiteral("Parameter :%1 has no value").arg(name_));
    return bound_;
}

}  // namespace r10::data
