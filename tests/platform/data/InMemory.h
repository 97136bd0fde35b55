// Small helpers for tests that build in-memory client datasets.
#pragma once

#include <initializer_list>
#include <vector>

#include <QVariant>

#include "platform/data/ClientDataSet.h"

namespace r10::data::test {

// Appends and posts one row, values in field order.
inline void appendRow(ClientDataSet& dataSet, std::initializer_list<QVariant> values) {
    dataSet.append();
    int field = 0;
    for (const QVariant& value : values)
        dataSet.field(field++).setValue(value);
    dataSet.post();
}

// The text of one field in every shown row, in order; the cursor ends past the last row.
inline QStringList column(ClientDataSet& dataSet, const QString& fieldName) {
    QStringList texts;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        texts.append(dataSet.fieldByName(fieldName).asString());
    return texts;
}

}  // namespace r10::data::test
