// A report archive file (.raf) through the reader that "r10 view" and the preview use. A ReportError is
// the answer to a damaged file.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "platform/report/ReportArchive.h"
#include "platform/report/ReportError.h"

namespace {

// The archive is read from a file, as the reader only reads files; one per process.
const QString& archivePath() {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/r10-fuzz-XXXXXX"));
    static const QString path = folder.filePath(QStringLiteral("input.raf"));
    return path;
}

void writeArchive(const std::uint8_t* data, std::size_t size) {
    QFile file(archivePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != qint64(size)) {
        std::cerr << "cannot write " << archivePath().toStdString() << '\n';
        std::exit(2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeArchive(data, size);
    try {
        report::ReportArchive::read(archivePath());
    } catch (const report::ReportError&) {
    }
    return 0;
}
