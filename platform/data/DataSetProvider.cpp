#include "platform/data/DataSetProvider.h"

#include "platform/data/DataError.h"

namespace r10::data {

DataSetProvider::Packet DataSetProvider::fetch() {
    if (source_ == nullptr) {
        const QString name = objectName().isEmpty() ? QStringLiteral("provider") : objectName();
        throw DataError(QStringLiteral("%1: no dataset to provide rows from").arg(name));
    }
    source_->close();
    source_->open();
    Packet packet;
    packet.fields = source_->fields();
    // Moved rather than copied (the detail of a busy day has thousands of rows); this closes the source.
    packet.rows = source_->takeShownRows();
    return packet;
}

}  // namespace r10::data
