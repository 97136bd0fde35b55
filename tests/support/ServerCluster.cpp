/*
 * Gives server tests their connection settings and a database of their own. The settings are read
 * from the cluster's file into the process environment, which has to happen before the first
 * connection, as the connection strings here name only a database. Each object then creates a
 * database under a fresh name and drops it at the end of its life.
 */
#include "tests/support/ServerCluster.h"

#include <unistd.h>

#include <QFile>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace r10::test {

QProcessEnvironment clusterEnvironment() {
    const char* dir = std::getenv("R10_PG_CLUSTER");
    if (!dir || !*dir)
        throw std::runtime_error(
            "R10_PG_CLUSTER is not set: run the server tests through ctest (fixture pg_cluster)");
    QFile file(QString::fromLocal8Bit(dir) + QStringLiteral("/client/env"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no cluster in " + std::string(dir) + " (tools/pg-cluster start)");
    // A snapshot, which later setenv calls don't reach, so each setting is stored in both places.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Skips lines without a name or an equals sign. Only the first sign splits, so A=b=c gives
        // A the value b=c.
        if (equals <= 0)
            continue;
        const QByteArray name = line.left(equals), value = line.mid(equals + 1);
        setenv(name.constData(), value.constData(), 1);
        environment.insert(QString::fromLocal8Bit(name), QString::fromLocal8Bit(value));
    }
    return environment;
}

ServerDatabase::ServerDatabase() {
    clusterEnvironment();
    std::random_device random;
    // The process id separates test processes running at once, and the random part separates
    // databases within one.
    const std::string suffix = std::to_string(getpid()) + "_" + std::to_string(random() % 1000000);
    name_ = "r10_test_" + suffix;
    // Only the name is chosen here; the destructor's IF EXISTS covers a role that was not created.
    login_ = "r10_login_" + suffix;
    // Brazil's collation, as a plant's server may have, where text sorts otherwise than Oracle's binary
    // order; the cluster's own is C.UTF-8.
    plantdb::server::PgConnection("dbname=postgres", std::nullopt, std::nullopt)
        .execute("CREATE DATABASE " + name_ + " TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR'");
}

ServerDatabase::~ServerDatabase() {
    try {
        plantdb::server::PgConnection admin("dbname=postgres", std::nullopt, std::nullopt);
        // Dropped before the role, which PostgreSQL refuses to drop while objects depend on it.
        // FORCE ends sessions still open.
        admin.execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        admin.execute("DROP ROLE IF EXISTS " + login_);
    } catch (const std::exception&) {
        // The cluster goes when the fixture stops it; a database left behind goes with it.
    }
}

// Opens a new connection on each call, owned by the caller.
std::unique_ptr<plantdb::server::PgConnection> ServerDatabase::admin() const {
    return std::make_unique<plantdb::server::PgConnection>(conninfo(), std::nullopt, std::nullopt);
}

}  // namespace r10::test
