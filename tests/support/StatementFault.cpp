/*
 * Ties two SQLite hooks to one object: statementEnded counts, and progress compares that count
 * with failAt_ and returns 1 to interrupt the running statement.
 */
#include "tests/support/StatementFault.h"

#include <sqlite3.h>

namespace r10::test {

void StatementFault::watchLastOpened() {
    connection_ = opened_.last();
    sqlite3_profile(connection_, &StatementFault::statementEnded, this);
    sqlite3_progress_handler(connection_, 1, &StatementFault::progress, this);
}

void StatementFault::failStatement(long n) {
    // With 5 statements ended and n = 1, failAt_ is 5: the next one to run is hit.
    failAt_ = ended_ + n - 1;
    lost_ = false;
    fired_ = false;
}

void StatementFault::loseConnectionAt(long n) {
    failStatement(n);
    // Set last, because failStatement clears it.
    lost_ = true;
}

void StatementFault::statementEnded(void* fault, const char*, unsigned long long) {
    ++static_cast<StatementFault*>(fault)->ended_;
}

int StatementFault::progress(void* fault) {
    auto& self = *static_cast<StatementFault*>(fault);
    if (self.failAt_ < 0)
        return 0;
    const bool chosen =
        self.lost_ ? self.ended_ >= self.failAt_ : !self.fired_ && self.ended_ == self.failAt_;
    if (!chosen)
        return 0;
    self.fired_ = true;
    return 1;
}

}  // namespace r10::test
