// One field of a dataset, read at the dataset's cursor: the handle that statements and forms
// use as FieldByName(...).AsString and the like. It holds no value of its own, so it always
// reads the row under the cursor; it must not outlive its dataset.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/data/FieldDef.h"

namespace r10::data {

class DataSet;

class Field {
public:
    Field(DataSet& dataSet, int index) : dataSet_(&dataSet), index_(index) {}

    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    FieldType type() const { return def().type; }
    int index() const { return index_; }
    ProviderFlags providerFlags() const { return def().providerFlags; }
    // Holds while the dataset stays open; opening it again gives every field the default flags.
    void setProviderFlags(ProviderFlags flags) const;

    // The conversions are those of FieldValue.h; a value that has no meaning in the asked type
    // throws DataError.
    QVariant value() const;
    bool isNull() const { return !value().isValid(); }
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Client datasets in edit or insert state: stores the value in the field's type (text cut to
    // the field's size); an invalid QVariant makes the field null.
    void setValue(const QVariant& value) const;

private:
    DataSet* dataSet_;
    int index_;
};

}  // namespace r10::data
