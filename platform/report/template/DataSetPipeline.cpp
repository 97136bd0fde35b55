#include "platform/report/template/DataSetPipeline.h"

namespace r10::report {

DataSetPipeline::DataSetPipeline(QString name, r10::data::DataSet& dataSet)
    : Pipeline(std::move(name)), dataSet_(dataSet) {
    // Opening and closing reset the rows; the fields may have changed with them.
    fieldsChanged_ =
        QObject::connect(&dataSet_, &r10::data::DataSet::rowsReset, [this] { sourceFieldsChanged(); });
}

DataSetPipeline::~DataSetPipeline() {
    QObject::disconnect(fieldsChanged_);
}

void DataSetPipeline::first() {
    dataSet_.first();
}

void DataSetPipeline::next() {
    dataSet_.next();
}

void DataSetPipeline::prior() {
    // Past the end the dataset's cursor still stands on the last row (its prior would go one further back);
    // the pipeline only has to leave the end behind.
    if (dataSet_.isActive() && dataSet_.eof() && !dataSet_.isEmpty()) {
        dataSet_.moveTo(dataSet_.recordCount() - 1);
    } else {
        dataSet_.prior();
    }
}

QStringList DataSetPipeline::sourceFieldNames() const {
    QStringList names;
    for (const r10::data::FieldDef& field : dataSet_.fields()) {
        names.append(field.name);
    }
    return names;
}

}  // namespace r10::report
