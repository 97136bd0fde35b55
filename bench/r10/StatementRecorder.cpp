/*
 * Takes the profile hook of one SQLite connection and, as a statement ends, looks through the
 * connection's live statements for the one that ended, keeping its text and bound values when no
 * other is still running.
 */
#include "bench/r10/StatementRecorder.h"

#include <sqlite3.h>

#include <stdexcept>

namespace r10::bench {

void StatementRecorder::listen() {
    connection_ = opened_.last();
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
            // The ended statement is recognised before the busy test, so its own state can't make
            // it look nested in another.
            ended = statement;
        } else if (sqlite3_stmt_busy(statement) != 0) {
            return;
        }
    }
    if (ended == nullptr)
        return;
    // SQLite allocates this text for the caller, so it goes back through sqlite3_free once copied.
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
