// The role QUIRA_USER as the server checks it, tried the way someone who knows only the login's password
// would: psql as the login, the password in its environment only. Without the role's password every
// statement on the plant is refused; with it, the session reads and writes the plant, and no other session
// of the login ever gets the role from it, whatever order the gate's functions are called in.
#include "plantdb/server/ServerSchema.h"

#include <gtest/gtest.h>

#include <memory>

#include "plantdb/DatabaseError.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/server/ServerSession.h"
#include "tests/support/RowNames.h"
#include "tests/support/ServerCluster.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::ServerDatabase;

// The two passwords must differ: one row below offers the login's password to the role's gate and
// expects a refusal.
const QString kLoginPassword = QStringLiteral("login-password");
const QString kRolePassword = QStringLiteral("role-password");

// One database with the demo plant for the whole suite.
class RoleGate : public testing::Test {
protected:
    // GoogleTest calls this once for each suite, so the classes derived from RoleGate load a plant
    // of their own, one suite after the other, into the same static pointer. The demo-db program
    // gets both passwords through its environment, not on its command line.
    static void SetUpTestSuite() {
        database_ = std::make_unique<ServerDatabase>();
        // Built on the cluster's environment, which the loading program needs to find the server;
        // psqlAsLogin below deliberately does not hand that environment on.
        QProcessEnvironment environment = r10::test::clusterEnvironment();
        environment.insert(QStringLiteral("R10_DB_PASSWORD"), kLoginPassword);
        environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), kRolePassword);
        const ProgramRun run =
            r10::test::runProgram(QStringLiteral(R10_BINARY),
                                  {QStringLiteral("demo-db"), QStringLiteral("--server"),
                                   QString::fromStdString(database_->conninfo()), QStringLiteral("--user"),
                                   QString::fromStdString(database_->login())},
                                  environment);
        // A load that fails is reported here with the program's own error text, ahead of the
        // puzzling failures it would cause in the tests.
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    }
    // Releases the database at the end of the suite instead of leaving it to static destruction at
    // process exit.
    static void TearDownTestSuite() { database_.reset(); }

    // psql as the login over TCP, knowing only what its environment says: the login's password and, for a
    // script that asks for it with \getenv, the role's.
    static ProgramRun psqlAsLogin(const QString& script) {
        const QProcessEnvironment cluster = r10::test::clusterEnvironment();
        // Starts empty rather than as a copy of the cluster's environment, so no administrator
        // user or password can slip through to psql. Only the search path and the port are taken
        // over.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), cluster.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("PGHOST"), QStringLiteral("127.0.0.1"));
        environment.insert(QStringLiteral("PGPORT"), cluster.value(QStringLiteral("PGPORT")));
        environment.insert(QStringLiteral("PGDATABASE"), QString::fromStdString(database_->name()));
        environment.insert(QStringLiteral("PGUSER"), QString::fromStdString(database_->login()));
        environment.insert(QStringLiteral("PGPASSWORD"), kLoginPassword);
        // An empty password file keeps libpq from finding a password anywhere but in PGPASSWORD.
        environment.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/dev/null"));
        // Present for every script, but it has no meaning to psql or libpq by itself: a script
        // that does not read it with \getenv works without the role's password.
        environment.insert(QStringLiteral("ROLE_PASSWORD"), kRolePassword);
        // -X skips any psqlrc, and -q, -A and -t reduce standard output to bare values, so it can
        // be compared whole. ON_ERROR_STOP makes psql stop at the first error with a non-zero exit
        // code; without it a refused statement in a script would still end in 0. The file name "-"
        // makes psql read the script from standard input.
        return r10::test::runProgram(
            QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
             QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-f"),
             QStringLiteral("-")},
            environment, script.toUtf8());
    }

    // For statements that give one value, read over the administrator's connection so that the
    // login's missing rights do not affect the check.
    static std::string admin(const std::string& sql) { return database_->admin()->execute(sql).single(); }

    // Static because the setup and teardown of a suite run without a test object.
    static std::unique_ptr<ServerDatabase> database_;
};

std::unique_ptr<ServerDatabase> RoleGate::database_;

// Output is compared whole while error is searched for, since psql puts its own prefix and
// position around the server's message. A non-empty error also means that psql must exit with a
// failure.
struct LoginCase {
    const char* name;
    const char* script;
    const char* output;  // all of standard output, with psql -A -t
    const char* error;   // a part of standard error; "" when none
};

void PrintTo(const LoginCase& row, std::ostream* out) {
    *out << row.name;
}

// A script run as the login, after which the plant is as it was and the login is no member of the role.
class GateScript : public RoleGate, public testing::WithParamInterface<LoginCase> {
protected:
    // Takes the row counts before the script and compares them afterwards, so the check does not
    // depend on how many rows the demo plant holds. The script's own output and exit code are
    // checked in between.
    void runLeavingThePlantUnchanged() {
        const LoginCase& row = GetParam();
        const std::string companies = admin("SELECT count(*) FROM quira_fis.empresa");
        const std::string readings = admin("SELECT count(*) FROM quira_pec.historico_abertura_camara_item");

        const ProgramRun run = psqlAsLogin(QString::fromUtf8(row.script));
        EXPECT_EQ(run.standardOutput.toStdString(), row.output) << run.standardError.toStdString();
        // Tests the first character: an empty string stands for a script that must succeed.
        if (*row.error) {
            EXPECT_NE(run.exitCode, 0);
            EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(row.error)))
                << run.standardError.toStdString();
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        }
        EXPECT_EQ(admin("SELECT count(*) FROM quira_fis.empresa"), companies);
        EXPECT_EQ(admin("SELECT count(*) FROM quira_pec.historico_abertura_camara_item"), readings);
        // An UPDATE changes no row count, so the two comparisons above would miss it; the update
        // script would write 'XX', which is looked for here.
        EXPECT_EQ(admin("SELECT count(*) FROM quira_fis.empresa WHERE uf = 'XX'"), "0");
        // Counts members of the role of whatever name, not just this login, as the administrator
        // sees them after psql has ended.
        EXPECT_EQ(admin("SELECT count(*) FROM pg_auth_members WHERE roleid = 'quira_user'::regrole"), "0");
        // A row left here would be a grant recorded and not taken back.
        EXPECT_EQ(admin("SELECT count(*) FROM quira_gate_private.open_grant"), "0");
    }
};

// None of these scripts reads ROLE_PASSWORD, although psqlAsLogin sets it.
class LoginAloneTest : public GateScript {};

TEST_P(LoginAloneTest, ReadsAndWritesNoPlantRow) {
    runLeavingThePlantUnchanged();
}

// Expected output is empty in every row because the refusal comes before a value is printed. Where
// a script turns ON_ERROR_STOP off, the first refusal is let pass so that the SET ROLE after it is
// tried too, and that one decides the exit code. The look-alike crypt returns its second argument:
// if the gate called it with the stored hash there, the hash would be compared with itself and
// 'not-it' would be accepted, so the refusal shows that the session's search path does not choose
// the gate's function.
INSTANTIATE_TEST_SUITE_P(
    Server, LoginAloneTest,
    testing::Values(
        LoginCase{"select", "SELECT count(*) FROM quira_pec.historico_abertura_camara_item;", "",
                  "permission denied for schema quira_pec"},
        LoginCase{"insert", "INSERT INTO quira_fis.empresa (codigo_empresa) VALUES (99);", "",
                  "permission denied for schema quira_fis"},
        LoginCase{"update", "UPDATE quira_fis.empresa SET uf = 'XX';", "",
                  "permission denied for schema quira_fis"},
        LoginCase{"delete", "DELETE FROM quira_pec.historico_abertura_camara_item;", "",
                  "permission denied for schema quira_pec"},
        LoginCase{"copy to", "COPY quira_fis.empresa TO STDOUT;", "",
                  "permission denied for schema quira_fis"},
        LoginCase{"copy from", "COPY quira_fis.empresa (codigo_empresa) FROM STDIN;\n98\n\\.\n", "",
                  "permission denied for schema quira_fis"},
        LoginCase{"truncate", "TRUNCATE quira_pec.historico_abertura_camara_item;", "", "permission denied"},
        LoginCase{"a plant routine", "SELECT quira.pkg_quira_get_empresa();", "",
                  "permission denied for schema quira"},
        LoginCase{"granting itself the plant's tables",
                  "GRANT SELECT ON ALL TABLES IN SCHEMA quira_fis TO CURRENT_USER;", "",
                  "permission denied for schema quira_fis"},
        LoginCase{"setting the role", "SET ROLE quira_user;", "",
                  "permission denied to set role \"quira_user\""},
        LoginCase{"granting itself the role", "GRANT quira_user TO CURRENT_USER;", "",
                  "must have admin option on role \"quira_user\""},
        LoginCase{"wrong role password", "SELECT quira_gate.grant_role('QUIRA_USER', 'not-it');", "",
                  "missing or invalid password for role 'QUIRA_USER'"},
        LoginCase{"login password as the role's",
                  "\\getenv p PGPASSWORD\nSELECT quira_gate.grant_role('QUIRA_USER', :'p');", "",
                  "missing or invalid password for role 'QUIRA_USER'"},
        LoginCase{"setting the role after a wrong password",
                  "\\set ON_ERROR_STOP off\nSELECT quira_gate.grant_role('QUIRA_USER', 'not-it');\n"
                  "\\set ON_ERROR_STOP on\nSET ROLE quira_user;",
                  "", "permission denied to set role \"quira_user\""},
        LoginCase{"hash table", "SELECT hash FROM quira_gate_private.role_secret;", "",
                  "permission denied for schema quira_gate_private"},
        LoginCase{"recording a grant by hand", "INSERT INTO quira_gate_private.open_grant VALUES (1, 1);", "",
                  "permission denied for schema quira_gate_private"},
        LoginCase{"the gate's hashing functions", "SELECT quira_gate_private.crypt('a', 'b');", "",
                  "permission denied for schema quira_gate_private"},
        LoginCase{"a table in a plant schema", "CREATE TABLE quira.mine (a integer);", "",
                  "permission denied for schema quira"},
        LoginCase{"a function in the gate's schema",
                  "CREATE FUNCTION quira_gate.grant_role(x integer) RETURNS void LANGUAGE sql AS 'SELECT';",
                  "", "permission denied for schema quira_gate"},
        LoginCase{
            "replacing the gate's function",
            "CREATE OR REPLACE FUNCTION quira_gate.revoke_role() RETURNS void LANGUAGE sql AS 'SELECT';", "",
            "permission denied for schema quira_gate"},
        LoginCase{"a look-alike of the hash check first in the search path",
                  "CREATE FUNCTION pg_temp.crypt(text, text) RETURNS text LANGUAGE sql AS 'SELECT $2';\n"
                  "SET search_path = pg_temp, public;\n"
                  "SELECT quira_gate.grant_role('QUIRA_USER', 'not-it');",
                  "", "missing or invalid password for role 'QUIRA_USER'"}),
    r10::test::RowName());

// Knowing the role's password, the gate's functions called in every order but the one that enables the
// role: none leaves the role set or the login a member. Each script ends with what the role would allow.
class OddOrderTest : public GateScript {};

// What these scripts rely on is that SET ROLE is transactional in PostgreSQL: a role set inside a
// transaction that fails or is rolled back is undone with it, and the closing statement runs as
// the plain login again.
TEST_P(OddOrderTest, LeavesNeitherTheRoleNorAMembership) {
    runLeavingThePlantUnchanged();
}

// A function returning void prints an empty line, so the expected output counts the gate calls
// that went through. In the savepoint row both grant and revoke succeed, giving "\n\n"; rolling
// back to the savepoint then brings the grant back, and COMMIT fails because it is still open. In
// the row outside a transaction block the grant is its own transaction, fails at its end and
// prints nothing. With the constraints set to immediate the same check strikes at the grant
// itself, before a revoke could follow.
INSTANTIATE_TEST_SUITE_P(
    Server, OddOrderTest,
    testing::Values(
        LoginCase{"revoke before any grant", "SELECT quira_gate.revoke_role();\nSET ROLE quira_user;", "\n",
                  "permission denied to set role \"quira_user\""},
        LoginCase{"a grant outside a transaction block",
                  "\\getenv p ROLE_PASSWORD\n\\set ON_ERROR_STOP off\n"
                  "SELECT quira_gate.grant_role('QUIRA_USER', :'p');\n"
                  "\\set ON_ERROR_STOP on\nSET ROLE quira_user;",
                  "", "permission denied to set role \"quira_user\""},
        LoginCase{"the role set and the grant not revoked by the commit",
                  "\\getenv p ROLE_PASSWORD\n\\set ON_ERROR_STOP off\nBEGIN;\n"
                  "SELECT quira_gate.grant_role('QUIRA_USER', :'p');\nSET ROLE quira_user;\nCOMMIT;\n"
                  "\\set ON_ERROR_STOP on\nSELECT count(*) FROM quira_fis.empresa;",
                  "\n", "permission denied for schema quira_fis"},
        LoginCase{"the revoke taken back to a savepoint",
                  "\\getenv p ROLE_PASSWORD\n\\set ON_ERROR_STOP off\nBEGIN;\n"
                  "SELECT quira_gate.grant_role('QUIRA_USER', :'p');\nSET ROLE quira_user;\nSAVEPOINT s;\n"
                  "SELECT quira_gate.revoke_role();\nROLLBACK TO SAVEPOINT s;\nCOMMIT;\n"
                  "\\set ON_ERROR_STOP on\nSELECT count(*) FROM quira_fis.empresa;",
                  "\n\n", "permission denied for schema quira_fis"},
        LoginCase{"the check at the commit brought forward",
                  "\\getenv p ROLE_PASSWORD\nBEGIN;\nSET CONSTRAINTS ALL IMMEDIATE;\n"
                  "SELECT quira_gate.grant_role('QUIRA_USER', :'p');",
                  "", "not revoked in its transaction"},
        LoginCase{"the transaction rolled back after the role was set",
                  "\\getenv p ROLE_PASSWORD\nBEGIN;\nSELECT quira_gate.grant_role('QUIRA_USER', :'p');\n"
                  "SET ROLE quira_user;\nSELECT quira_gate.revoke_role();\nROLLBACK;\n"
                  "SELECT count(*) FROM quira_fis.empresa;",
                  "\n\n", "permission denied for schema quira_fis"}),
    r10::test::RowName());

// The whole enabling transaction, then everything the role allows in that session, a parallel plan too:
// PostgreSQL checks the membership at SET ROLE only, and the parallel workers take the leader's role.
TEST_F(RoleGate, TheRolesPasswordOpensThePlantForThatSessionOnly) {
    const std::string companies = admin("SELECT count(*) FROM quira_fis.empresa");
    const std::string readings = admin("SELECT count(*) FROM quira_pec.historico_abertura_camara_item");
    // The order is the rule the gate enforces: SET ROLE needs the membership, so it comes after
    // the grant, and the revoke has to come before COMMIT, which otherwise refuses the
    // transaction. The role's name is given in lower case here and in upper case elsewhere; the
    // gate takes both. The zero costs and zero table size push the planner to a parallel plan even
    // for a small table. Row 98 is deleted again so that the plant stays as the other tests expect
    // it.
    const ProgramRun enabled = psqlAsLogin(QStringLiteral(
        "\\getenv p ROLE_PASSWORD\n"
        "BEGIN;\n"
        "SELECT quira_gate.grant_role('quira_user', :'p');\n"
        "SET ROLE quira_user;\n"
        "SELECT quira_gate.revoke_role();\n"
        "COMMIT;\n"
        "SELECT current_user, session_user;\n"
        "SELECT count(*) FROM quira_fis.empresa;\n"
        "INSERT INTO quira_fis.empresa (codigo_empresa, razao_social) VALUES (98, 'Frigorifico de teste');\n"
        "SELECT razao_social FROM quira_fis.empresa WHERE codigo_empresa = 98;\n"
        "DELETE FROM quira_fis.empresa WHERE codigo_empresa = 98;\n"
        "SET force_parallel_mode = on;\nSET parallel_setup_cost = 0;\nSET parallel_tuple_cost = 0;\n"
        "SET min_parallel_table_scan_size = 0;\n"
        "SELECT count(*) FROM quira_pec.historico_abertura_camara_item;\n"
        "SELECT count(*) FROM (SELECT quira.pkg_quira_get_empresa()) routine;\n"));
    EXPECT_EQ(enabled.exitCode, 0) << enabled.standardError.toStdString();
    // Two empty lines come from grant and revoke, then current_user and session_user joined by
    // "|", the company count from before the insert, the inserted name, the reading count and 1.
    // INSERT, DELETE and SET print nothing under -q. The final 1 counts the row around the
    // routine's call, so it shows that the call was allowed, whatever value it gave.
    EXPECT_EQ(enabled.standardOutput.toStdString(), "\n\nquira_user|" + database_->login() + "\n" +
                                                        companies + "\nFrigorifico de teste\n" + readings +
                                                        "\n1\n");

    // A new psql process is a new session, and the membership was revoked before the first one
    // committed, so SET ROLE has nothing to rest on.
    const ProgramRun next = psqlAsLogin(QStringLiteral("SET ROLE quira_user;"));
    EXPECT_NE(next.exitCode, 0) << "a later session starts without the role";
    EXPECT_TRUE(next.standardError.contains(QStringLiteral("permission denied to set role")))
        << next.standardError.toStdString();
}

// While a session is between grant_role and its commit, another session of the login sees no membership;
// a client that goes away there keeps nothing.
TEST_F(RoleGate, AGrantIsSeenByNoOtherSessionAndGoesWithAClientThatDropsMidWay) {
    // Needs no capture, as database_ is a static member; the password is the login's, so a
    // connection starts without the role.
    const auto connect = [] {
        return std::make_unique<plantdb::server::PgConnection>(database_->conninfo(), database_->login(),
                                                               kLoginPassword.toStdString());
    };
    // Held by pointer so that the test can end this session in the middle of its transaction.
    auto dropping = connect();
    dropping->execute("BEGIN");
    // The password travels as a parameter, which needs no quoting in the statement's text.
    dropping->execute("SELECT quira_gate.grant_role('QUIRA_USER', $1)", {kRolePassword.toStdString()});
    dropping->execute("SET ROLE quira_user");
    // Proves that the grant is really in force in this transaction; otherwise the refusals seen by
    // the other session would prove nothing.
    EXPECT_EQ(dropping->execute("SELECT count(*) > 0 FROM quira_fis.empresa").single(), "t");

    const auto other = connect();
    // Asks about session_user, the login itself. The membership exists just inside the uncommitted
    // transaction, so other sessions read the catalog without it.
    EXPECT_EQ(other->execute("SELECT pg_has_role(session_user, 'quira_user', 'MEMBER')").single(), "f");
    EXPECT_EQ(admin("SELECT count(*) FROM pg_auth_members WHERE roleid = 'quira_user'::regrole"), "0");

    // Closes the connection with its transaction still open, which the server answers with a
    // rollback. The checks that follow do not have to wait for that: uncommitted rows are
    // invisible to the other sessions before the rollback as well as after it.
    dropping.reset();
    EXPECT_EQ(other->execute("SELECT pg_has_role(session_user, 'quira_user', 'MEMBER')").single(), "f");
    EXPECT_THROW(other->execute("SET ROLE quira_user"), plantdb::DatabaseError);
    EXPECT_EQ(admin("SELECT count(*) FROM quira_gate_private.open_grant"), "0");
}

// The plug-in's own session: a wrong password leaves it usable and outside any transaction, the right one
// then sets the role; the staging table is the session's and the role's to use, and USER is still the login.
TEST_F(RoleGate, TheSessionSetsTheRoleAfterAWrongPasswordAndUsesItsOwnStagingTable) {
    // This session is given Oracle-style statements, such as those with upper-case names and FROM
    // DUAL below, unlike the PgConnection used in the test above.
    plantdb::server::ServerSession session(database_->conninfo(), database_->login(),
                                           kLoginPassword.toStdString());
    try {
        session.execute(plantdb::setRoleStatement("QUIRA_USER", "not-it"));
        FAIL() << "the role was enabled";
    } catch (const plantdb::DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01979");
        EXPECT_EQ(error.message(), "missing or invalid password for role 'QUIRA_USER'");
    }
    // Sent on the same session on purpose. Had the refused attempt left its transaction open,
    // PostgreSQL would reject this statement as part of an aborted transaction.
    session.execute(plantdb::setRoleStatement("QUIRA_USER", kRolePassword.toStdString()));
    session.execute("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (4, 12, 'x')");
    // The comparison covers the type as well as the number: NUMERO has to come back as a 64-bit
    // integer, not as a double or as text "12".
    EXPECT_EQ(session.execute("SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 4").rows,
              (std::vector<std::vector<plantdb::Value>>{{std::int64_t{12}}}));
    // USER is expected in upper case, as Oracle gives it, while login() returns the server's
    // spelling. The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    std::string user = database_->login();
    for (char& c : user)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(session.execute("SELECT USER FROM DUAL").rows.at(0).at(0), plantdb::Value{user});
    // Setting the role again must work in a session that already has it.
    session.execute(plantdb::setRoleStatement("QUIRA_USER", kRolePassword.toStdString()));
    // The staging table must not show up in a plant schema, where other sessions would share it;
    // both this and the membership are checked while the session is still open.
    EXPECT_EQ(
        admin("SELECT count(*) FROM pg_tables WHERE tablename = 'clausula_in' AND schemaname LIKE 'quira%'"),
        "0");
    EXPECT_EQ(admin("SELECT count(*) FROM pg_auth_members WHERE roleid = 'quira_user'::regrole"), "0");
}

}  // namespace
