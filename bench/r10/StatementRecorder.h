// The SQLite statements a report run has the embedded database execute, each with its values bound, so the
// benchmark can execute exactly them again without the layers above the database.
//
// The plant database opens its connections itself and keeps the connection's trace hook for its own
// bookkeeping, so the recorder takes the connection as SQLite opens it (an automatic extension) and listens
// on the profile hook, which SQLite keeps apart from the trace hook. A statement is recorded as it ends, with
// its values written in (sqlite3_expanded_sql); a statement that ends while another one is running was run
// by a database routine inside that one, which replays it by itself, and is left out.
#pragma once

#include <string>
#include <vector>

#include "tests/support/OpenedConnections.h"

namespace r10::bench {

struct RecordedStatement {
    std::string text;        // as prepared, with its parameters
    std::string withValues;  // the same with the values it ran with written in
};

class StatementRecorder {
public:
    // From now on, notes each connection SQLite opens in this process. The connection listened on must be
    // closed before the recorder is destroyed.
    StatementRecorder() = default;

    // Records what the connection opened last executes from now on. Throws std::logic_error when no
    // connection was opened since the recorder was made.
    void listen();

    // The statements recorded, oldest first. Throws std::runtime_error when SQLite could not write the
    // values into one of them.
    const std::vector<RecordedStatement>& statements() const;

private:
    static void statementEnded(void* recorder, const char* sql, unsigned long long nanoseconds);
    void record(const char* sql);

    test::OpenedConnections opened_;
    sqlite3* connection_ = nullptr;
    std::vector<RecordedStatement> statements_;
    // Nothing may be thrown through SQLite's callback: a failure is kept for statements() to throw.
    bool incomplete_ = false;
};

}  // namespace r10::bench
