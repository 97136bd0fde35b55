// The large demo day end to end on a PostgreSQL server, as `r10 report --server` runs it, against the same
// statements sent again straight through libpq on one connection.
#pragma once

namespace r10::bench {

// Starts the benchmark's own throwaway cluster (kept under the build tree between runs), loads the large
// demo plant into it afresh, and prints the server day's figures.
void printServerDay();

}  // namespace r10::bench
