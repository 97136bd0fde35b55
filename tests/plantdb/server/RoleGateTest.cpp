// The role QUIRA_USER as the server checks it, tried the way someone who knows only the login's password
// would: psql as the login, the password in its environment only. Without the role's password no plant row
// is read or written by any statement; with it, the session reads and writes the plant.
#include "plantdb/server/ServerSchema.h"

#include <gtest/gtest.h>

#include <memory>

#include "plantdb/DatabaseError.h"
#include "plantdb/catalog/Catalog.h"
#include "tests/support/RowNames.h"
#include "tests/support/ServerCluster.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::ServerDatabase;

const QString kLoginPassword = QStringLiteral("login-password");
const QString kRolePassword = QStringLiteral("role-password");

// One database with the demo plant for the whole suite.
class RoleGate : public testing::Test {
protected:
    static void SetUpTestSuite() {
        database_ = std::make_unique<ServerDatabase>();
        QProcessEnvironment environment = r10::test::clusterEnvironment();
        environment.insert(QStringLiteral("R10_DB_PASSWORD"), kLoginPassword);
        environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), kRolePassword);
        const ProgramRun run =
            r10::test::runProgram(QStringLiteral(R10_BINARY),
                                  {QStringLiteral("demo-db"), QStringLiteral("--server"),
                                   QString::fromStdString(database_->conninfo()), QStringLiteral("--user"),
                                   QString::fromStdString(database_->login())},
                                  environment);
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    }
    static void TearDownTestSuite() { database_.reset(); }

    // psql as the login over TCP, knowing only what its environment says: the login's password and, for a
    // script that asks for it with \getenv, the role's.
    static ProgramRun psqlAsLogin(const QString& script) {
        const QProcessEnvironment cluster = r10::test::clusterEnvironment();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), cluster.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("PGHOST"), QStringLiteral("127.0.0.1"));
        environment.insert(QStringLiteral("PGPORT"), cluster.value(QStringLiteral("PGPORT")));
        environment.insert(QStringLiteral("PGDATABASE"), QString::fromStdString(database_->name()));
        environment.insert(QStringLiteral("PGUSER"), QString::fromStdString(database_->login()));
        environment.insert(QStringLiteral("PGPASSWORD"), kLoginPassword);
        environment.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/dev/null"));
        environment.insert(QStringLiteral("ROLE_PASSWORD"), kRolePassword);
        return r10::test::runProgram(
            QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
             QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-f"),
             QStringLiteral("-")},
            environment, script.toUtf8());
    }

    static std::string admin(const std::string& sql) { return database_->admin()->execute(sql).single(); }

    static std::unique_ptr<ServerDatabase> database_;
};

std::unique_ptr<ServerDatabase> RoleGate::database_;

struct LoginCase {
    const char* name;
    const char* script;
    const char* output;  // all of standard output, with psql -A -t
    const char* error;   // a part of standard error; "" when none
};

void PrintTo(const LoginCase& row, std::ostream* out) {
    *out << row.name;
}

class LoginAloneTest : public RoleGate, public testing::WithParamInterface<LoginCase> {};

TEST_P(LoginAloneTest, ReadsAndWritesNoPlantRow) {
    const LoginCase& row = GetParam();
    const std::string companies = admin("SELECT count(*) FROM quira_fis.empresa");
    const std::string readings = admin("SELECT count(*) FROM quira_pec.historico_abertura_camara_item");

    const ProgramRun run = psqlAsLogin(QString::fromUtf8(row.script));
    EXPECT_EQ(run.standardOutput.toStdString(), row.output) << run.standardError.toStdString();
    if (*row.error) {
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(row.error)))
            << run.standardError.toStdString();
    } else {
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    }
    EXPECT_EQ(admin("SELECT count(*) FROM quira_fis.empresa"), companies);
    EXPECT_EQ(admin("SELECT count(*) FROM quira_pec.historico_abertura_camara_item"), readings);
    EXPECT_EQ(admin("SELECT count(*) FROM quira_fis.empresa WHERE uf = 'XX'"), "0");
    EXPECT_EQ(admin("SELECT count(*) FROM quira_gate_private.enabled_session"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Server, LoginAloneTest,
    testing::Values(
        LoginCase{"select", "SELECT count(*) FROM quira_pec.historico_abertura_camara_item;", "0\n", ""},
        LoginCase{"insert", "INSERT INTO quira_fis.empresa (codigo_empresa) VALUES (99);", "",
                  "new row violates row-level security policy"},
        LoginCase{"update", "UPDATE quira_fis.empresa SET uf = 'XX';", "", ""},
        LoginCase{"delete", "DELETE FROM quira_pec.historico_abertura_camara_item;", "", ""},
        LoginCase{"copy to", "COPY quira_fis.empresa TO STDOUT;", "", ""},
        LoginCase{"copy from", "COPY quira_fis.empresa (codigo_empresa) FROM STDIN;\n98\n\\.\n", "",
                  "COPY FROM not supported with row-level security"},
        LoginCase{"truncate", "TRUNCATE quira_pec.historico_abertura_camara_item;", "", "permission denied"},
        LoginCase{"row-level security switched off",
                  "ALTER TABLE quira_fis.empresa DISABLE ROW LEVEL SECURITY;", "", "must be owner"},
        LoginCase{"wrong role password", "SELECT quira_gate.set_role('QUIRA_USER', 'not-it');", "",
                  "missing or invalid password for role 'QUIRA_USER'"},
        LoginCase{"login password as the role's",
                  "\\getenv p PGPASSWORD\nSELECT quira_gate.set_role('QUIRA_USER', :'p');", "",
                  "missing or invalid password for role 'QUIRA_USER'"},
        LoginCase{"hash table", "SELECT hash FROM quira_gate_private.role_secret;", "",
                  "permission denied for schema quira_gate_private"},
        LoginCase{
            "enabling itself by hand",
            "INSERT INTO quira_gate_private.enabled_session VALUES (pg_backend_pid(), now(), 'QUIRA_USER');",
            "", "permission denied for schema quira_gate_private"},
        LoginCase{"the gate's hashing functions", "SELECT quira_gate_private.crypt('a', 'b');", "",
                  "permission denied for schema quira_gate_private"},
        LoginCase{"a table in a plant schema", "CREATE TABLE quira.mine (a integer);", "",
                  "permission denied for schema quira"},
        LoginCase{"a function in the gate's schema",
                  "CREATE FUNCTION quira_gate.role_enabled(x integer) RETURNS boolean LANGUAGE sql AS "
                  "'SELECT true';",
                  "", "permission denied for schema quira_gate"},
        LoginCase{"replacing the gate's function",
                  "CREATE OR REPLACE FUNCTION quira_gate.role_enabled() RETURNS boolean LANGUAGE sql AS "
                  "'SELECT true';",
                  "", "permission denied for schema quira_gate"},
        LoginCase{"a look-alike gate first in the search path",
                  "CREATE FUNCTION pg_temp.role_enabled() RETURNS boolean LANGUAGE sql AS 'SELECT true';\n"
                  "SET search_path = pg_temp, quira_gate;\n"
                  "SELECT count(*) FROM quira_fis.empresa;",
                  "0\n", ""}),
    r10::test::RowName());

TEST_F(RoleGate, TheRolesPasswordOpensThePlantForThatSessionOnly) {
    const std::string companies = admin("SELECT count(*) FROM quira_fis.empresa");
    const ProgramRun enabled = psqlAsLogin(QStringLiteral(
        "\\getenv p ROLE_PASSWORD\n"
        "SELECT quira_gate.set_role('quira_user', :'p');\n"
        "SELECT count(*) FROM quira_fis.empresa;\n"
        "INSERT INTO quira_fis.empresa (codigo_empresa, razao_social) VALUES (98, 'Frigorifico de teste');\n"
        "SELECT razao_social FROM quira_fis.empresa WHERE codigo_empresa = 98;\n"
        "DELETE FROM quira_fis.empresa WHERE codigo_empresa = 98;\n"));
    EXPECT_EQ(enabled.exitCode, 0) << enabled.standardError.toStdString();
    EXPECT_EQ(enabled.standardOutput.toStdString(), "\n" + companies + "\nFrigorifico de teste\n");

    const ProgramRun next = psqlAsLogin(QStringLiteral("SELECT count(*) FROM quira_fis.empresa;"));
    EXPECT_EQ(next.standardOutput.toStdString(), "0\n") << "a later session starts without the role";
}

TEST_F(RoleGate, ASessionThatGetsTheProcessOfAnEnabledOneThatEndedIsNotEnabled) {
    plantdb::server::PgConnection login(database_->conninfo(), database_->login(),
                                        kLoginPassword.toStdString());
    const std::string pid = login.execute("SELECT pg_backend_pid()").single();
    // What an earlier session of the same process number left when it ended before anything cleared it.
    database_->admin()->execute(
        "INSERT INTO quira_gate_private.enabled_session "
        "SELECT pid, backend_start - interval '1 hour', 'QUIRA_USER' "
        "FROM pg_stat_activity WHERE pid = $1::integer",
        {pid});
    EXPECT_EQ(login.execute("SELECT count(*) FROM quira_fis.empresa").single(), "0");
    EXPECT_EQ(login.execute("SELECT quira_gate.role_enabled()").single(), "f");
}

TEST_F(RoleGate, AWrongRolePasswordIsOraclesMissingOrInvalidPassword) {
    plantdb::server::PgConnection login(database_->conninfo(), database_->login(),
                                        kLoginPassword.toStdString());
    try {
        login.execute("SELECT quira_gate.set_role($1, $2)", {"QUIRA_USER", "not-it"});
        FAIL() << "the role was enabled";
    } catch (const plantdb::DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01979");
        EXPECT_EQ(error.message(), "missing or invalid password for role 'QUIRA_USER'");
    }
}

TEST_F(RoleGate, ASessionMakesItsOwnStagingTable) {
    const auto& catalog = plantdb::catalog::Catalog::plant();
    plantdb::server::PgConnection login(database_->conninfo(), database_->login(),
                                        kLoginPassword.toStdString());
    login.execute(plantdb::server::sessionTableStatement(catalog));
    login.execute("INSERT INTO clausula_in (chave, numero, caracter) VALUES (4, 12, 'x')");
    EXPECT_EQ(login.execute("SELECT numero FROM clausula_in WHERE chave = 4").single(), "12");
    EXPECT_EQ(
        admin("SELECT count(*) FROM pg_tables WHERE tablename = 'clausula_in' AND schemaname LIKE 'quira%'"),
        "0");
}

}  // namespace
