#include "tests/support/StatementFault.h"

#include <sqlite3.h>

#include <stdexcept>

namespace r10::test {
namespace {

// The automatic extension's only way to reach the fault: one fault at a time.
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

StatementFault::StatementFault() {
    lastOpened = nullptr;
    sqlite3_auto_extension(noteConnectionEntry());
}

StatementFault::~StatementFault() {
    sqlite3_cancel_auto_extension(noteConnectionEntry());
    if (connection_ != nullptr && connection_ == lastOpened) {
        sqlite3_profile(connection_, nullptr, nullptr);
        sqlite3_progress_handler(connection_, 0, nullptr, nullptr);
    }
    lastOpened = nullptr;
}

void StatementFault::watchLastOpened() {
    if (lastOpened == nullptr)
        throw std::logic_error("no database connection was opened to watch");
    connection_ = lastOpened;
    sqlite3_profile(connection_, &StatementFault::statementEnded, this);
    sqlite3_progress_handler(connection_, 1, &StatementFault::progress, this);
}

void StatementFault::failStatement(long n) {
    failAt_ = ended_ + n - 1;
    fired_ = false;
}

void StatementFault::statementEnded(void* fault, const char*, unsigned long long) {
    ++static_cast<StatementFault*>(fault)->ended_;
}

int StatementFault::progress(void* fault) {
    auto& self = *static_cast<StatementFault*>(fault);
    if (self.fired_ || self.ended_ != self.failAt_)
        return 0;
    self.fired_ = true;
    return 1;
}

}  // namespace r10::test
