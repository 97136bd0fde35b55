/*
 * Forwards each call to the dataset with the stored field index, so a handle follows the cursor
 * and sees a pending change. The typed readers fetch the value first and then convert it.
 */
#include "platform/data/Field.h"

#include "platform/data/DataSet.h"
#include "platform/data/FieldValue.h"

namespace r10::data {

const FieldDef& Field::def() const {
    // Looked up on each call because reopening replaces the field list. The index is not checked
    // here, so the dataset must be open.
    return dataSet_->fields()[static_cast<std::size_t>(index_)];
}

void Field::setProviderFlags(ProviderFlags flags) const {
    dataSet_->setProviderFlags(index_, flags);
}

QVariant Field::value() const {
    return dataSet_->currentValue(index_);
}

QString Field::asString() const {
    return textOf(value(), name());
}

qint64 Field::asInteger() const {
    return integerOf(value(), name());
}

double Field::asFloat() const {
    return floatOf(value(), name());
}

QDateTime Field::asDateTime() const {
    return dateTimeOf(value(), name());
}

QByteArray Field::asBytes() const {
    return bytesOf(value(), name());
}

void Field::setValue(const QVariant& value) const {
    dataSet_->setCurrentValue(index_, value);
}

}  // namespace r10::data
