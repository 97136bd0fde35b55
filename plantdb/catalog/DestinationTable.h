// QUIRA_PEC.DESTINO_ABATE as the destination routine reads it. The routine runs once per reading of a
// report and looks up a few destinations each time in a table of a few dozen rows, so the table is kept
// in memory and read again whenever the database has changed since: a change in the data still shows in
// the routine's next call.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plantdb::catalog {

struct Destination {
    std::string sigla;
    double id = 0;
    std::optional<double> prioridade;
    bool operator==(const Destination& other) const { return id == other.id; }
};

// The data version of the connection's main file while a read transaction is open, the one state in which
// SQLite tells that nothing changed since (see DestinationTable::refresh); none otherwise.
std::optional<unsigned> committedDataVersion(sqlite3* db);

// The plant's order of destinations: by PRIORIDADE, those without one last as Oracle sorts NULL, then
// by SIGLA compared byte by byte as SQLite's BINARY collation compares it.
bool byPriority(const Destination& a, const Destination& b);

class DestinationTable {
public:
    explicit DestinationTable(sqlite3* db) : db_(db) {}  // db: not owned, outlives the table

    // Reads the table again if the database changed since the last read. SQLite tells so only inside a
    // read transaction: a change of this connection's own not committed yet leaves no mark, and one
    // that another connection committed shows once a read begins. So outside a read transaction (in a
    // write transaction, or in a statement that reads no table) the table is read on every call.
    // Throws the DatabaseError that the session's statements get for the same fault (ORA-00054 for a lock
    // held too long, ORA-01578 for a damaged file, ...) when the table cannot be read.
    void refresh();

    // The destination with this ID_DESTINO_ABATE and a SIGLA; nullptr when there is none.
    const Destination* find(double id) const;

    // Where any carcass may go: active destinations of type 'P' that ask for no traceability class and
    // set no pH limit, in the plant's order.
    const std::vector<Destination>& ordinary() const { return ordinary_; }

private:
    void read();

    sqlite3* db_;
    std::optional<unsigned> readAtVersion_;  // none: not read, or read inside a write transaction
    std::unordered_map<double, Destination> withCode_;
    std::vector<Destination> ordinary_;
};

}  // namespace plantdb::catalog
