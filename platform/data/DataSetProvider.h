// Feeds a client dataset from another dataset (a query): every field and every row, fetched at
// once when the client dataset opens.
#pragma once

#include <vector>

#include <QObject>
#include <QPointer>

#include "platform/data/DataSet.h"

namespace r10::data {

class DataSetProvider : public QObject {
    Q_OBJECT

public:
    explicit DataSetProvider(QObject* parent = nullptr) : QObject(parent) {}

    // The dataset rows come from; not owned.
    void setDataSet(DataSet* source) { source_ = source; }

    struct Packet {
        std::vector<FieldDef> fields;
        std::vector<Row> rows;
    };

    // Runs the source afresh (closes it, opens it with the parameter values last set on it),
    // takes its fields and rows in order, and closes it again.
    Packet fetch();

private:
    QPointer<DataSet> source_;
};

}  // namespace r10::data
