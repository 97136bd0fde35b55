// An existing database file taken from every other program so that it can be replaced: while held, no
// connection can read or write it, and it has no journal or log left that SQLite would apply to whatever file
// next takes its name.
#pragma once

#include <filesystem>

#include "plantdb/Sqlite.h"

namespace r10::tools {

class HeldDatabase {
public:
    // Takes the file at path without waiting. A hot journal or a write-ahead log is first applied to the file
    // it belongs to, as SQLite does on opening; then the side files, no longer needed by anyone, are removed.
    // A file that is not a database is taken as it is. Throws std::runtime_error when another program has the
    // file open or in a transaction, or when it cannot be read; the file is then left as it was.
    explicit HeldDatabase(const std::filesystem::path& path);

    // Lets the file go; by then it normally has no name, for a new file was given its name.
    ~HeldDatabase() = default;
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

private:
    plantdb::sqlite::ConnectionPtr connection_;
};

}  // namespace r10::tools
