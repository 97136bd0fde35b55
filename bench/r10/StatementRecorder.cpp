#include "bench/r10/StatementRecorder.h"

#include <sqlite3.h>

#include <stdexcept>

namespace r10::bench {
namespace {

// The automatic extension's only way to reach the recorder: one recorder at a time.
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

StatementRecorder::StatementRecorder() {
    lastOpened = nullptr;
    sqlite3_auto_extension(noteConnectionEntry());
}

StatementRecorder::~StatementRecorder() {
    sqlite3_cancel_auto_extension(noteConnectionEntry());
    lastOpened = nullptr;
}

void StatementRecorder::listen() {
    if (lastOpened == nullptr)
        throw std::logic_error("no database connection was opened to listen on");
    connection_ = lastOpened;
    sqlite3_profile(connection_, &StatementRecorder::statementEnded, this);
}

void StatementRecorder::statementEnded(void* recorder, const char* sql, unsigned long long) {
    static_cast<StatementRecorder*>(recorder)->record(sql);
}

void StatementRecorder::record(const char* sql) {
    sqlite3_stmt* ended = nullptr;
    for (sqlite3_stmt* statement = sqlite3_next_stmt(connection_, nullptr); statement != nullptr;
         statement = sqlite3_next_stmt(connection_, statement)) {
        // The hook hands over the statement's own copy of its text, which identifies it.
        if (sqlite3_sql(statement) == sql) {
            ended = statement;
        } else if (sqlite3_stmt_busy(statement) != 0) {
            return;
        }
    }
    if (ended == nullptr)
        return;
    char* expanded = sqlite3_expanded_sql(ended);
    if (expanded == nullptr) {
        incomplete_ = true;
        return;
    }
    statements_.push_back({sql, expanded});
    sqlite3_free(expanded);
}

const std::vector<RecordedStatement>& StatementRecorder::statements() const {
    if (incomplete_)
        throw std::runtime_error("SQLite could not write the values into a recorded statement");
    return statements_;
}

}  // namespace r10::bench
