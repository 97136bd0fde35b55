// Replacing a database file that another program may be using, or that a writer left with a hot journal, is
// how SQLite databases get corrupted: a new file renamed over the old one inherits the journal, and the next
// opener rolls the old pages into the new file. So the old file is opened through SQLite first. Exclusive
// locking mode makes its locks outlast the statements, and takes the file exclusively even in write-ahead log
// mode (an open connection in that mode keeps a shared lock, so this is refused while one exists); the first
// read rolls a hot journal back into the file it belongs to; leaving write-ahead log mode checkpoints the log
// and deletes it. Held this way, nothing else can use the file, so what side files remain can hold nothing
// anyone needs, and they are removed before the file loses its name.
#include "tools/r10/HeldDatabase.h"

#include <stdexcept>

#include "plantdb/ChecksumVfs.h"

#include "tools/r10/SideFiles.h"

namespace r10::tools {
namespace {

namespace fs = std::filesystem;

bool heldByAnother(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

HeldDatabase::HeldDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    // Through the plant database's own VFS: leaving the write-ahead log rewrites page 1, which must keep
    // its checksum should the replacement fail and the old file stay.
    const int opened =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, plantdb::sqlite::checksumVfsName());
    connection_.reset(db);
    if (opened != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.string() + " to replace it: " + sqlite3_errmsg(db));
    sqlite3_extended_result_codes(db, 1);
    // Waiting for another program would only delay the same answer, or replace its file under it.
    sqlite3_busy_timeout(db, 0);
    const int taken =
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE;",
                     nullptr, nullptr, nullptr);
    if (heldByAnother(taken))
        throw std::runtime_error(path.string() + " is in use by another program; not replaced");
    // A file that is not a database cannot be in any program's transaction, and anything beside it is no
    // journal of it.
    if (taken != SQLITE_OK && (taken & 0xff) != SQLITE_NOTADB)
        throw std::runtime_error("cannot take " + path.string() + " to replace it: " + sqlite3_errmsg(db));
    removeSideFiles(path);
}

}  // namespace r10::tools
