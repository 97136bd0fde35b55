// The connections SQLite opens in this process, noted as they open (an automatic extension). The plant
// database opens its connections itself, so a test or a benchmark that watches one takes it this way.
// One object at a time.
#pragma once

struct sqlite3;

namespace r10::test {

class OpenedConnections {
public:
    // From now on, notes each connection SQLite opens.
    OpenedConnections();
    // Stops noting connections.
    ~OpenedConnections();
    OpenedConnections(const OpenedConnections&) = delete;
    OpenedConnections& operator=(const OpenedConnections&) = delete;

    // The connection opened last since this object was made; nothing once it is destroyed. Throws
    // std::logic_error when none was opened.
    sqlite3* last() const;
};

}  // namespace r10::test
