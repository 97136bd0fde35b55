// Installs the small plant of SemanticRowsCases.h once in a database of the dialect tests' cluster, as the
// plant's installation does (schemas, tables, routines, role gate and the login RELATORIO), and writes its
// rows through a session of that login. Run by CTest as a setup of the fixture DialectServer, after the
// cluster starts: the test processes of the server's rows, side by side, only log in to it. A database of an
// earlier run is dropped first.
#include <iostream>
#include <optional>
#include <stdexcept>

#include "plantdb/RoleStatement.h"
#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/printer/ServerNames.h"
#include "plantdb/server/PgConnection.h"
#include "plantdb/server/ServerSchema.h"
#include "plantdb/server/ServerSession.h"
#include "tests/plantdb/dialect/SemanticRowsCases.h"
#include "tests/plantdb/dialect/ServerRowsPlant.h"
#include "tests/support/ServerCluster.h"

namespace {

using plantdb::server::PgConnection;

void installThePlant() {
    r10::test::clusterEnvironment();
    PgConnection cluster("dbname=postgres", std::nullopt, std::nullopt);
    cluster.execute(std::string("DROP DATABASE IF EXISTS ") + plantdb::test::kRowsDatabase + " WITH (FORCE)");
    // A plant's server sorts text in its language's order unless told otherwise; the rows read text in
    // Oracle's binary order whatever the database's collation, so their database has Brazil's.
    cluster.execute(std::string("CREATE DATABASE ") + plantdb::test::kRowsDatabase +
                    " TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR'");

    PgConnection owner(plantdb::test::rowsConninfo(), std::nullopt, std::nullopt);
    owner.execute("BEGIN");
    plantdb::server::installPlant(owner, plantdb::catalog::Catalog::plant(),
                                  {plantdb::dialect::serverLoginName(plantdb::test::kLogin),
                                   plantdb::test::kLoginPassword, plantdb::test::kRolePassword});
    owner.execute("COMMIT");

    plantdb::server::ServerSession session(plantdb::test::rowsConninfo(), plantdb::test::kLogin,
                                           plantdb::test::kLoginPassword);
    session.execute(plantdb::setRoleStatement("QUIRA_USER", plantdb::test::kRolePassword));
    for (const auto& statement : plantdb::test::plantStatements())
        session.execute(statement);
}

}  // namespace

int main() {
    try {
        installThePlant();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "the plant of the server's rows could not be made: " << error.what() << '\n';
        return 1;
    }
}
