// A report archive file (.raf) through the reader that "r10 view" and the preview use. A ReportError is
// the answer to a damaged file.
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/report/output/ReportArchive.h"
#include "platform/report/template/ReportError.h"

namespace {

// The reader only reads files: the input goes into a file in memory (a disk file rewritten for every input
// would make the disk, not the reader, set the pace), read through its /proc path.
int archiveFile() {
    static const int file = memfd_create("input.raf", 0);
    if (file < 0) {
        std::perror("memfd_create");
        std::exit(2);
    }
    return file;
}

QString writeArchive(const std::uint8_t* data, std::size_t size) {
    const int file = archiveFile();
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) {
        std::perror("input.raf");
        std::exit(2);
    }
    return QStringLiteral("/proc/self/fd/%1").arg(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = writeArchive(data, size);
    try {
        r10::report::ReportArchive::read(path);
    } catch (const r10::report::ReportError&) {
    }
    return 0;
}
