// A pipeline over a dataset of the data-access layer (a client dataset, usually): it moves the dataset's own
// cursor, so a detail dataset linked to a master shows the pipeline only the rows of the master's current
// row, and whatever else reads the dataset (a print hook, another pipeline) sees the row the report is on.
#pragma once

#include "platform/data/DataSet.h"
#include "platform/report/template/Pipeline.h"

namespace r10::report {

class DataSetPipeline : public Pipeline {
public:
    // The dataset is not owned and must outlive the pipeline; it may be closed and reopened in between.
    DataSetPipeline(QString name, r10::data::DataSet& dataSet);
    ~DataSetPipeline() override;

    // Throw r10::data::DataError when the dataset is not open.
    void first() override;
    void next() override;
    void prior() override;
    // Also true for a dataset that is not open: it has no row to read.
    bool eof() const override { return dataSet_.eof(); }

protected:
    QStringList sourceFieldNames() const override;
    int sourceFieldIndex(const QString& field) const override { return dataSet_.fieldIndex(field); }
    QVariant sourceValue(int index) const override { return dataSet_.currentValue(index); }

private:
    r10::data::DataSet& dataSet_;
    QMetaObject::Connection fieldsChanged_;
};

}  // namespace r10::report
