// A pipeline over rows held in memory: fixed tables of a template, tests and benchmarks.
#pragma once

#include <QHash>
#include <QVariantList>
#include <vector>

#include "platform/report/template/Pipeline.h"

namespace r10::report {

class MemoryPipeline : public Pipeline {
public:
    MemoryPipeline(QString name, QStringList columns, std::vector<QVariantList> rows = {});

    // Replaces the rows; the cursor goes to the first row. Throws ReportError when a row has the wrong width.
    void setRows(std::vector<QVariantList> rows);
    int rowCount() const { return static_cast<int>(rows_.size()); }

    void first() override { position_ = 0; }
    void next() override;
    void prior() override;
    bool eof() const override { return position_ >= rowCount(); }

protected:
    QStringList sourceFieldNames() const override { return columns_; }
    int sourceFieldIndex(const QString& field) const override { return index_.value(field.toUpper(), -1); }
    QVariant sourceValue(int index) const override {
        return rows_[static_cast<std::size_t>(position_)][index];
    }

private:
    QStringList columns_;
    QHash<QString, int> index_;
    std::vector<QVariantList> rows_;
    int position_ = 0;
};

}  // namespace r10::report
