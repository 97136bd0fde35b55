#include "tests/support/OpenedConnections.h"

#include <sqlite3.h>

#include <stdexcept>

namespace r10::test {
namespace {

// The automatic extension's only way to reach the object: one at a time.
sqlite3* lastOpened = nullptr;

int noteConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    lastOpened = db;
    return SQLITE_OK;
}

// SQLite takes any entry point as a function without parameters and calls it with the extension's ones.
auto noteConnectionEntry() {
    return reinterpret_cast<void (*)()>(&noteConnection);
}

}  // namespace

OpenedConnections::OpenedConnections() {
    lastOpened = nullptr;
    sqlite3_auto_extension(noteConnectionEntry());
}

OpenedConnections::~OpenedConnections() {
    sqlite3_cancel_auto_extension(noteConnectionEntry());
    lastOpened = nullptr;
}

sqlite3* OpenedConnections::last() const {
    if (lastOpened == nullptr)
        throw std::logic_error("no database connection was opened to watch");
    return lastOpened;
}

}  // namespace r10::test
