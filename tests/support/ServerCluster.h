// The throwaway PostgreSQL cluster that the pg_cluster fixture of CTest starts for the server tests, and a
// database of its own for each test suite.
#pragma once

#include <QProcessEnvironment>
#include <memory>
#include <string>

#include "plantdb/server/PgConnection.h"

namespace r10::test {

// The PG* variables that reach the cluster named by R10_PG_CLUSTER as its administrator (from
// tools/pg-cluster env), also put into this process's environment so that libpq finds them. Throws when
// the variable is not set (the test runs outside CTest's fixture) or names no running cluster.
QProcessEnvironment clusterEnvironment();

// A new, empty database with a unique name, dropped again (with the login role named for it) when the
// object goes.
class ServerDatabase {
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const std::string& name() const { return name_; }
    // A login role name that no other suite uses (roles belong to the whole cluster).
    const std::string& login() const { return login_; }
    std::string conninfo() const { return "dbname=" + name_; }
    // A connection to the database as the cluster's administrator.
    std::unique_ptr<plantdb::server::PgConnection> admin() const;

private:
    std::string name_;
    std::string login_;
};

}  // namespace r10::test
