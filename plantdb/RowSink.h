// What takes a query's result row by row as the database reads it, so that a result of any size passes
// through without being held whole.
#pragma once

#include <vector>

#include "plantdb/Value.h"

namespace plantdb {

class RowSink {
public:
    virtual ~RowSink() = default;

    // Once, before the first row, for a statement that returns rows: the columns with Oracle's names and
    // declared types.
    virtual void columns(const std::vector<Column>& columns) = 0;
    // Each row in the order the statement yields it, while the statement is still reading the next one. An
    // exception thrown here ends the statement and leaves the call that ran it.
    virtual void row(std::vector<Value>&& values) = 0;
};

}  // namespace plantdb
