// Fails one chosen statement of the many a run has the embedded database execute, as SQLite's own tests
// inject faults: the run must end with the error reaching its caller, and leave nothing behind.
//
// The plant database opens its connections itself, so the fault takes the connection SQLite opens next
// (an automatic extension). It counts the statements that end on it (the profile hook, which SQLite keeps
// apart from the trace hook the database uses) and interrupts the chosen one as it starts to run (the
// progress handler), so it fails with SQLite's interrupt wherever it is: a statement of the report, of a
// print-time routine, or one a database routine runs inside another.
#pragma once

#include "tests/support/OpenedConnections.h"

namespace r10::test {

class StatementFault {
public:
    // From now on, notes each connection SQLite opens in this process; one fault at a time. The watched
    // connection must be closed before the fault is destroyed.
    StatementFault() = default;

    // Watches the connection opened last. Throws std::logic_error when none was opened since.
    void watchLastOpened();

    // Statements that ended on the watched connection so far.
    long statementsEnded() const { return ended_; }

    // The statement that starts after `n - 1` more statements end fails; then no other.
    void failStatement(long n);
    // As failStatement, and every statement after it fails too, as on a connection that is gone.
    void loseConnectionAt(long n);
    void failNone() { failAt_ = -1; }
    bool fired() const { return fired_; }

private:
    static void statementEnded(void* fault, const char* sql, unsigned long long nanoseconds);
    static int progress(void* fault);

    OpenedConnections opened_;
    sqlite3* connection_ = nullptr;
    long ended_ = 0;
    long failAt_ = -1;
    bool lost_ = false;  // every statement from failAt_ on fails
    bool fired_ = false;
};

}  // namespace r10::test
