/*
 * Walks a table in memory with an integer cursor that runs from 0 to the row count, where the
 * count itself means past the last row. Column names are indexed in upper case, and the width
 * check in setRows lets a value be read by column index directly.
 */
#include "platform/report/template/MemoryPipeline.h"

#include "platform/report/template/ReportError.h"

namespace r10::report {

MemoryPipeline::MemoryPipeline(QString name, QStringList columns, std::vector<QVariantList> rows)
    : Pipeline(std::move(name)), columns_(std::move(columns)) {
    for (int i = 0; i < columns_.size(); ++i) {
        // Of two names that differ only in case, the later column wins.
        index_.insert(columns_[i].toUpper(), i);
    }
    setRows(std::move(rows));
}

void MemoryPipeline::setRows(std::vector<QVariantList> rows) {
    for (const QVariantList& row : rows) {
        if (row.size() != columns_.size()) {
            throw ReportError(QStringLiteral("pipeline %1: a row has %2 values for %3 fields")
                                  .arg(name())
                                  .arg(row.size())
                                  .arg(columns_.size())
                                  .toStdString());
        }
    }
    // Reached only when each row has the right width, so a throw leaves the old rows and cursor
    // untouched.
    rows_ = std::move(rows);
    position_ = 0;
}

void MemoryPipeline::next() {
    if (!eof()) {
        ++position_;
    }
}

void MemoryPipeline::prior() {
    if (position_ > 0) {
        --position_;
    }
}

}  // namespace r10::report
