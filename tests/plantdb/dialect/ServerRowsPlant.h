// The database of the dialect tests' cluster that holds the plant of the server's rows: made once per
// test run by the program ServerRowsPlant (a setup of the CTest fixture DialectServer), logged in to by every
// test.
#pragma once

#include <string>

namespace plantdb::test {

inline constexpr const char* kRowsDatabase = "r10_dialect_rows";

// The connection text of that database; the cluster's host, port and password file come from the
// environment (r10::test::clusterEnvironment).
inline std::string rowsConninfo() {
    return std::string("dbname=") + kRowsDatabase;
}

}  // namespace plantdb::test
