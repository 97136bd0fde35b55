// A libpq connection to the tests' throwaway PostgreSQL cluster (tools/pg-cluster), to run translated
// statements and read their rows as the embedded database gives them: whole numbers as integers, other
// numbers as doubles, timestamps as DateTime, text as text. Only what the dialect's tests need; the
// plug-in's own driver lives under platform/data.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plantdb/Value.h"

struct pg_conn;

namespace r10::test {

// The cluster's folder, from R10_DIALECT_CLUSTER (set by the tests' fixture); none outside CTest.
std::optional<std::filesystem::path> dialectCluster();

class ServerConnection {
public:
    // Logs in to `database` as the cluster's administrator, through its socket and password file.
    ServerConnection(const std::filesystem::path& cluster, const std::string& database);
    // Logs in as `user` with `password` (never written anywhere).
    ServerConnection(const std::filesystem::path& cluster, const std::string& database,
                     const std::string& user, const std::string& password);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Runs statements without parameters; throws std::runtime_error with the server's message.
    void execute(const std::string& sql);

    // Runs one statement with $1..$n bound to `parameters` in text, each typed by its value (numeric,
    // text, timestamp; unknown for NULL and for empty text, which Oracle holds as NULL). A failure throws
    // plantdb::DatabaseError: its code is the ORA code the message starts with, else the SQLSTATE.
    struct Result {
        std::vector<std::vector<plantdb::Value>> rows;
        std::int64_t rowsAffected = 0;
    };
    Result run(const std::string& sql, const std::vector<plantdb::Value>& parameters = {});

private:
    std::unique_ptr<pg_conn, void (*)(pg_conn*)> connection_;
};

}  // namespace r10::test
