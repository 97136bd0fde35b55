#include "plantdb/ChecksumVfs.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <span>
#include <vector>

namespace plantdb::sqlite {
namespace {

constexpr const char* kVfsName = "plantdb-checksum";

// Where the header of a database file keeps the number of reserved bytes per page.
constexpr int kReservedBytesOffset = 20;
constexpr char kHeaderMagic[] = "SQLite format 3";  // with its terminating zero, the first 16 bytes

// An open file of this VFS. SQLite allocates szOsFile bytes for it: this object, then the default VFS's own
// file object, which does the reading and writing.
struct File {
    sqlite3_file base;  // first, so that SQLite's sqlite3_file* is this object
    sqlite3_file* inner;
    // Whether the database's pages carry checksums. The write-ahead log shares its database file's flag:
    // its frames hold the database's pages.
    bool* checksummed;
    bool ownChecksummed;
    bool databaseFile;
    bool holdsPages;  // the database file or its log; a journal or a temporary file is passed through
    // A page with its checksum filled in; SQLite's own buffer is left as it gave it.
    std::vector<unsigned char> written;
};

File* fileOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

// SQLite reads and writes the pages of a database and the page images of its log as whole pages, a power of
// two from 512 to 65536 bytes; every other read or write (headers, frame headers, the log's recovery) has
// another size.
bool isPage(int bytes) {
    return bytes >= 512 && bytes <= 65536 && (bytes & (bytes - 1)) == 0;
}

// Any change confined to one aligned 8-byte word changes the result: each step is a one-to-one function of
// the running value for a fixed word, and of the word for a fixed running value.
std::uint64_t pageChecksum(std::span<const unsigned char> contents) {
    std::uint64_t sum = 0x243f6a8885a308d3ULL;
    for (std::size_t at = 0; at + 8 <= contents.size(); at += 8) {
        std::uint64_t word = 0;
        for (int i = 7; i >= 0; --i)
            word = (word << 8) | contents[at + static_cast<std::size_t>(i)];
        sum = (sum ^ word) * 0x9e3779b97f4a7c15ULL;
        sum ^= sum >> 32;
    }
    return sum;
}

void storeChecksum(unsigned char* page, int bytes) {
    const auto size = static_cast<std::size_t>(bytes - kChecksumBytes);
    std::uint64_t sum = pageChecksum({page, size});
    for (std::size_t i = 0; i < static_cast<std::size_t>(kChecksumBytes); ++i, sum >>= 8)
        page[size + i] = static_cast<unsigned char>(sum & 0xff);
}

bool checksumMatches(const unsigned char* page, int bytes) {
    const auto size = static_cast<std::size_t>(bytes - kChecksumBytes);
    std::uint64_t sum = pageChecksum({page, size});
    for (std::size_t i = 0; i < static_cast<std::size_t>(kChecksumBytes); ++i, sum >>= 8) {
        if (page[size + i] != static_cast<unsigned char>(sum & 0xff))
            return false;
    }
    return true;
}

// The first page says whether the pages carry checksums, wherever it is read or written: at the start of the
// database file (its header alone, or the whole page), or as a page image in the log, where a VACUUM that
// changes the reserved bytes puts it ahead of the other pages of its commit. Only the first page starts with
// the header's text: any other page starts with its kind, or with the number of a page that no plant file
// reaches.
void noteHeader(File* file, const void* data, int bytes, sqlite3_int64 offset) {
    if (!file->holdsPages || bytes <= kReservedBytesOffset ||
        (!(file->databaseFile && offset == 0) && !isPage(bytes)))
        return;
    const auto* header = static_cast<const unsigned char*>(data);
    if (std::memcmp(header, kHeaderMagic, sizeof kHeaderMagic) == 0)
        *file->checksummed = header[kReservedBytesOffset] == kChecksumBytes;
}

int checksumClose(sqlite3_file* raw) {
    File* file = fileOf(raw);
    const int rc = file->inner->pMethods->xClose(file->inner);
    file->~File();
    return rc;
}

int checksumRead(sqlite3_file* raw, void* data, int bytes, sqlite3_int64 offset) {
    File* file = fileOf(raw);
    const int rc = file->inner->pMethods->xRead(file->inner, data, bytes, offset);
    if (rc != SQLITE_OK)
        return rc;
    noteHeader(file, data, bytes, offset);
    if (*file->checksummed && isPage(bytes) &&
        !checksumMatches(static_cast<const unsigned char*>(data), bytes))
        return SQLITE_IOERR_DATA;
    return SQLITE_OK;
}

int checksumWrite(sqlite3_file* raw, const void* data, int bytes, sqlite3_int64 offset) {
    File* file = fileOf(raw);
    noteHeader(file, data, bytes, offset);
    if (!*file->checksummed || !isPage(bytes))
        return file->inner->pMethods->xWrite(file->inner, data, bytes, offset);
    const auto* page = static_cast<const unsigned char*>(data);
    file->written.assign(page, page + bytes);
    storeChecksum(file->written.data(), bytes);
    return file->inner->pMethods->xWrite(file->inner, file->written.data(), bytes, offset);
}

int checksumTruncate(sqlite3_file* raw, sqlite3_int64 size) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xTruncate(inner, size);
}

int checksumSync(sqlite3_file* raw, int flags) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xSync(inner, flags);
}

int checksumFileSize(sqlite3_file* raw, sqlite3_int64* size) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xFileSize(inner, size);
}

int checksumLock(sqlite3_file* raw, int level) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xLock(inner, level);
}

int checksumUnlock(sqlite3_file* raw, int level) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xUnlock(inner, level);
}

int checksumCheckReservedLock(sqlite3_file* raw, int* reserved) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xCheckReservedLock(inner, reserved);
}

int checksumFileControl(sqlite3_file* raw, int operation, void* argument) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xFileControl(inner, operation, argument);
}

int checksumSectorSize(sqlite3_file* raw) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xSectorSize(inner);
}

int checksumDeviceCharacteristics(sqlite3_file* raw) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xDeviceCharacteristics(inner);
}

int checksumShmMap(sqlite3_file* raw, int region, int size, int extend, void volatile** mapped) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xShmMap(inner, region, size, extend, mapped);
}

int checksumShmLock(sqlite3_file* raw, int offset, int count, int flags) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xShmLock(inner, offset, count, flags);
}

void checksumShmBarrier(sqlite3_file* raw) {
    sqlite3_file* inner = fileOf(raw)->inner;
    inner->pMethods->xShmBarrier(inner);
}

int checksumShmUnmap(sqlite3_file* raw, int deleteFlag) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xShmUnmap(inner, deleteFlag);
}

// A page of a memory-mapped file would reach SQLite without passing checksumRead: a checksummed file gives
// none, and SQLite reads the page instead.
int checksumFetch(sqlite3_file* raw, sqlite3_int64 offset, int bytes, void** page) {
    File* file = fileOf(raw);
    if (*file->checksummed) {
        *page = nullptr;
        return SQLITE_OK;
    }
    return file->inner->pMethods->xFetch(file->inner, offset, bytes, page);
}

int checksumUnfetch(sqlite3_file* raw, sqlite3_int64 offset, void* page) {
    sqlite3_file* inner = fileOf(raw)->inner;
    return inner->pMethods->xUnfetch(inner, offset, page);
}

constexpr sqlite3_io_methods kMethods = {
    3,
    checksumClose,
    checksumRead,
    checksumWrite,
    checksumTruncate,
    checksumSync,
    checksumFileSize,
    checksumLock,
    checksumUnlock,
    checksumCheckReservedLock,
    checksumFileControl,
    checksumSectorSize,
    checksumDeviceCharacteristics,
    checksumShmMap,
    checksumShmLock,
    checksumShmBarrier,
    checksumShmUnmap,
    checksumFetch,
    checksumUnfetch,
};

// The header as the file holds it when it is opened: a file opened in write-ahead-log mode may never read
// its first page from the database file itself.
bool holdsChecksums(sqlite3_file* inner) {
    unsigned char header[kReservedBytesOffset + 1] = {};
    if (inner->pMethods->xRead(inner, header, sizeof header, 0) != SQLITE_OK)
        return false;
    return std::memcmp(header, kHeaderMagic, sizeof kHeaderMagic) == 0 &&
           header[kReservedBytesOffset] == kChecksumBytes;
}

// The flag of the database file whose log is opened: SQLite opens the database file, through this VFS,
// before its log.
bool* databaseFlagOfLog(const char* logName) {
    sqlite3_file* database = sqlite3_database_file_object(logName);
    if (database == nullptr || database->pMethods != &kMethods)
        return nullptr;
    return &fileOf(database)->ownChecksummed;
}

int checksumOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* raw, int flags, int* outFlags) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* file = new (raw) File{};
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    file->checksummed = &file->ownChecksummed;
    const int rc = base->xOpen(base, name, file->inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        // Its methods are still none, so SQLite does not close it.
        file->~File();
        return rc;
    }
    file->databaseFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (file->databaseFile) {
        file->holdsPages = true;
        file->ownChecksummed = holdsChecksums(file->inner);
    } else if ((flags & SQLITE_OPEN_WAL) != 0) {
        if (bool* databaseFlag = databaseFlagOfLog(name)) {
            file->holdsPages = true;
            file->checksummed = databaseFlag;
        }
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int checksumDelete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xDelete(base, name, syncDirectory);
}

int checksumAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xAccess(base, name, flags, result);
}

int checksumFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xFullPathname(base, name, size, out);
}

void* checksumDlOpen(sqlite3_vfs* vfs, const char* name) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xDlOpen(base, name);
}

void checksumDlError(sqlite3_vfs* vfs, int size, char* message) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    base->xDlError(base, size, message);
}

void (*checksumDlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xDlSym(base, library, symbol);
}

void checksumDlClose(sqlite3_vfs* vfs, void* library) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    base->xDlClose(base, library);
}

int checksumRandomness(sqlite3_vfs* vfs, int size, char* out) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xRandomness(base, size, out);
}

int checksumSleep(sqlite3_vfs* vfs, int microseconds) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xSleep(base, microseconds);
}

int checksumCurrentTime(sqlite3_vfs* vfs, double* now) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xCurrentTime(base, now);
}

int checksumGetLastError(sqlite3_vfs* vfs, int size, char* message) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xGetLastError(base, size, message);
}

int checksumCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return base->xCurrentTimeInt64(base, now);
}

}  // namespace

const char* checksumVfsName() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs = {
            2,
            static_cast<int>(sizeof(File)) + base->szOsFile,
            base->mxPathname,
            nullptr,
            kVfsName,
            base,
            checksumOpen,
            checksumDelete,
            checksumAccess,
            checksumFullPathname,
            checksumDlOpen,
            checksumDlError,
            checksumDlSym,
            checksumDlClose,
            checksumRandomness,
            checksumSleep,
            checksumCurrentTime,
            checksumGetLastError,
            checksumCurrentTimeInt64,
            nullptr,
            nullptr,
            nullptr,
        };
        sqlite3_vfs_register(&vfs, 0);
    });
    return kVfsName;
}

}  // namespace plantdb::sqlite
