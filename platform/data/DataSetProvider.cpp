/*
 * Copies a source dataset into a packet that stands on its own, so the receiver keeps its rows
 * after the source closes. The copying therefore lies between open() and the final close().
 */
#include "platform/data/DataSetProvider.h"

#include "platform/data/DataError.h"

namespace r10::data {

DataSetProvider::Packet DataSetProvider::fetch() {
    if (source_ == nullptr) {
        const QString name = objectName().isEmpty() ? QStringLiteral("provider") : objectName();
        throw DataError(QStringLiteral("%1: no dataset to provide rows from").arg(name));
    }
    // open() does nothing on an open dataset, so without this close an open source would hand over
    // its old rows.
    source_->close();
    source_->open();
    Packet packet{source_->fields(), {}};
    packet.rows.reserve(static_cast<std::size_t>(source_->recordCount()));
    for (int row = 0; row < source_->recordCount(); ++row) {
        Row values;
        values.reserve(packet.fields.size());
        for (int field = 0; field < source_->fieldCount(); ++field)
            values.push_back(source_->value(row, field));
        packet.rows.push_back(std::move(values));
    }
    source_->close();
    return packet;
}

}  // namespace r10::data
