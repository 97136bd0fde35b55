// A session on the plant's server, next to a session on the embedded file of the same demo plant: the same
// statement texts give the same rows on both, the login and the role are refused as Oracle refuses them,
// values of every kind go to the server and come back as they went, rows arrive one at a time, a statement
// run again after a table changed gives what a new login gets, a connection the server ends fails every
// statement after it with end-of-file, and r10 report prints the same pages from both.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "plantdb/DatabaseError.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/Session.h"
#include "plantdb/server/ServerSession.h"
#include "tests/support/RowNames.h"
#include "tests/support/ServerCluster.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using plantdb::DatabaseError;
using plantdb::DateTime;
using plantdb::Value;

// One password serves both ends: demo-db receives it through R10_DB_PASSWORD while it makes the
// plant, and onServer and embedded log in with it afterwards, so all of them must read this
// constant.
constexpr const char* kPassword = "login-password";
constexpr const char* kRolePassword = "role-password";

// One demo plant (seed 3) on the server and in an embedded file, made once for the whole program.
QProcessEnvironment withPasswords() {
    // The runs of r10 get both passwords through their environment, never as arguments. Each
    // program run that touches the plant has to start with this environment.
    QProcessEnvironment environment = r10::test::clusterEnvironment();
    environment.insert(QStringLiteral("R10_DB_PASSWORD"), QString::fromLatin1(kPassword));
    environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), QString::fromLatin1(kRolePassword));
    return environment;
}

// Both members are ready before the constructor's body runs, so it can already ask the server for
// its login and the folder for a path. An object that exists therefore holds two filled plants.
class Plants {
public:
    Plants() {
        const QProcessEnvironment environment = withPasswords();
        const QStringList seed{QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--user"),
                               QString::fromStdString(server_.login())};
        // Seed and login are the same for both targets and only the destination differs. That is
        // what lets the tests compare the two databases row by row.
        for (const QStringList& target :
             {QStringList{QStringLiteral("--server"), QString::fromStdString(server_.conninfo())},
              QStringList{QStringLiteral("--out"), QString::fromStdString(file())}}) {
            const auto run =
                r10::test::runProgram(QStringLiteral(R10_BINARY),
                                      QStringList{QStringLiteral("demo-db")} + target + seed, environment);
            // A throw here leaves the static in plants() unmade: the test that asked for it fails
            // with the program's own error text, and the next call to plants() tries again.
            if (run.exitCode != 0)
                throw std::runtime_error("demo-db failed: " + run.standardError.toStdString());
        }
    }

    std::string file() const { return folder_.filePath(QStringLiteral("plant.plantdb")).toStdString(); }
    QString folder() const { return folder_.path(); }
    const r10::test::ServerDatabase& server() const { return server_; }

private:
    r10::test::ServerDatabase server_;
    QTemporaryDir folder_;
};

// The plant is made at the first call, not at program start, so a run that selects no test needing
// it doesn't pay for it. Every caller shares the one object, and a test that changes the server's
// tables changes them for the tests after it.
const Plants& plants() {
    static const Plants made;
    return made;
}

// The login in upper case, as the plug-in's users type it: Oracle's user names are not case-sensitive.
std::string upperLogin() {
    std::string login = plants().server().login();
    // The cast to unsigned char comes first because toupper is undefined for a negative char,
    // which a byte above 127 can be.
    for (char& c : login)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return login;
}

// Each call is a new login with its own connection, so a test can hold several sessions side by
// side. With role false the session stays as the login left it, which is how the refusals are
// tested.
std::unique_ptr<plantdb::DatabaseSession> onServer(bool role = true) {
    auto session = std::make_unique<plantdb::server::ServerSession>(plants().server().conninfo(),
                                                                    upperLogin(), kPassword);
    if (role)
        session->execute(plantdb::setRoleStatement("QUIRA_USER", kRolePassword));
    return session;
}

// The counterpart of onServer for the file: same login, here in the case it was created with, same
// passwords and same role, so that a difference in rows comes from the engine and not from the
// session's rights.
std::unique_ptr<plantdb::DatabaseSession> embedded() {
    auto session = std::make_unique<plantdb::Session>(plants().file(), plants().server().login(), kPassword);
    session->execute(plantdb::setRoleStatement("QUIRA_USER", kRolePassword));
    return session;
}

// Turns a refusal into a text that EXPECT_EQ can compare and print. When nothing is thrown the
// result is "no error", which matches no ORA code; an exception of another type passes through and
// fails the test itself.
std::string codeOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const DatabaseError& error) {
        return error.code();
    }
    return "no error";
}

// Equal, or both numbers within the last digits of a double: the server computes in exact NUMERIC, as Oracle
// does, where SQLite adds up doubles (an average may end in another last digit).
bool sameValue(const Value& a, const Value& b) {
    // Only a pair of doubles gets the tolerance. An integer against a double falls through to the
    // plain comparison and counts as different, so a column that changes its kind between the
    // engines is noticed.
    const auto* x = std::get_if<double>(&a);
    const auto* y = std::get_if<double>(&b);
    // The tolerance is relative to the larger number: around 6 it is 6e-12, so 5.7 and
    // 5.7000000000001 are equal while 5.7 and 5.7001 are not. Two zeros give 0 <= 0 and are equal,
    // which a strict comparison would refuse.
    if (x && y)
        return std::fabs(*x - *y) <= 1e-12 * std::max(std::fabs(*x), std::fabs(*y));
    return a == b;
}

// Rows are compared by position, so a statement passed through here needs an ORDER BY that settles
// the order. The result names the first difference found, which a bare bool would hide.
testing::AssertionResult sameRows(const std::vector<std::vector<Value>>& actual,
                                  const std::vector<std::vector<Value>>& expected) {
    // The counts are checked before the loop because expected is indexed with actual's row
    // numbers; the check on each row's width does the same for the columns.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " rows, expected " << expected.size();
    for (std::size_t r = 0; r < actual.size(); ++r) {
        if (actual[r].size() != expected[r].size())
            return testing::AssertionFailure() << "row " << r << " has " << actual[r].size() << " values";
        for (std::size_t c = 0; c < actual[r].size(); ++c) {
            if (!sameValue(actual[r][c], expected[r][c]))
                return testing::AssertionFailure() << "row " << r << ", column " << c << " differs";
        }
    }
    return testing::AssertionSuccess();
}

struct SameRowsCase {
    const char* name;
    const char* statement;
};

// GoogleTest finds this overload through the type's namespace and prints the case by its name;
// without it a failure would show the struct's raw bytes.
void PrintTo(const SameRowsCase& row, std::ostream* out) {
    *out << row.name;
}

class SameRowsOnBothEngines : public testing::TestWithParam<SameRowsCase> {};

// The embedded file's answer is the expected one. Both sessions are opened anew for each case, so
// no case depends on what another left in a session.
TEST_P(SameRowsOnBothEngines, TheServerGivesTheEmbeddedFilesRows) {
    const auto server = onServer();
    const auto file = embedded();
    const plantdb::ResultSet expected = file->execute(GetParam().statement);
    const plantdb::ResultSet actual = server->execute(GetParam().statement);
    EXPECT_EQ(actual.columns, expected.columns);
    EXPECT_TRUE(sameRows(actual.rows, expected.rows));
    // Two empty results would agree without proving anything, so the demo plant must hold rows for
    // each statement listed below.
    EXPECT_FALSE(expected.rows.empty());
}

// The cases are picked where engines tend to part: the place of nulls in an ascending order
// (Oracle puts them last, SQLite by itself first), grouping by a date, averages and numbers turned
// into text by ||, and Oracle's (+) outer join, which keeps lots that have no destination.
INSTANTIATE_TEST_SUITE_P(
    Plant, SameRowsOnBothEngines,
    testing::Values(
        SameRowsCase{"Companies",
                     "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ FROM QUIRA_FIS.EMPRESA ORDER BY 1"},
        SameRowsCase{"DestinationsWithoutPriorityLast",
                     "SELECT SIGLA, PRIORIDADE FROM QUIRA_PEC.DESTINO_ABATE ORDER BY PRIORIDADE, SIGLA"},
        SameRowsCase{"OpeningsPerDay",
                     "SELECT DATA_ABATE, COUNT(*) \"Aberturas\" FROM QUIRA_PEC.HISTORICO_ABERTURA_CAMARA "
                     "GROUP BY DATA_ABATE ORDER BY DATA_ABATE"},
        SameRowsCase{"ReadingsAveragedAndConcatenated",
                     "SELECT I.ID_HISTORICO_ABERTURA_CAMARA, I.BANDA, COUNT(*), AVG(I.VALOR_PH), "
                     "MIN(I.VALOR_PH) || ' a ' || MAX(I.VALOR_PH) \"Faixa\", MAX(I.DATA_LEITURA) "
                     "FROM QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I "
                     "GROUP BY I.ID_HISTORICO_ABERTURA_CAMARA, I.BANDA ORDER BY 1, 2"},
        SameRowsCase{"LotsOuterJoinedToDestinations",
                     "SELECT L.ID_LOTE_ABATE, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
                     "WHERE D.ID_DESTINO_ABATE (+) = L.ID_DESTINO_ABATE ORDER BY 1"}),
    r10::test::RowName());

TEST(ServerSessionTest, TheLoginAndTheRoleAreRefusedAsOracleRefusesThem) {
    const std::string conninfo = plants().server().conninfo();
    // The constructor itself logs in, so building a temporary session is enough to get the
    // refusal.
    EXPECT_EQ(codeOf([&] { plantdb::server::ServerSession(conninfo, upperLogin(), "wrong"); }), "ORA-01017");
    const auto withoutRole = onServer(false);
    // Without the role the table is reported as not existing rather than as forbidden, which is
    // Oracle's answer to a user who has no right to see it.
    EXPECT_EQ(codeOf([&] { withoutRole->execute("SELECT COUNT(*) FROM QUIRA_FIS.EMPRESA"); }), "ORA-00942");
    EXPECT_EQ(codeOf([&] { withoutRole->execute(plantdb::setRoleStatement("QUIRA_USER", "wrong")); }),
              "ORA-01979");
    // Asked again after the failed SET ROLE: the wrong password must neither grant the role nor
    // end the session. The query after it, which needs no role, shows that the session still
    // answers.
    EXPECT_EQ(codeOf([&] { withoutRole->execute("SELECT COUNT(*) FROM QUIRA_FIS.EMPRESA"); }), "ORA-00942");
    // USER gives the name in upper case, as Oracle does.
    EXPECT_EQ(withoutRole->execute("SELECT USER FROM DUAL").rows.at(0).at(0), Value{upperLogin()});
}

// A server database the plant was never loaded into (or one of an earlier version): the login is taken, as
// Oracle takes it, and the role it lacks is refused by name.
TEST(ServerSessionTest, ADatabaseWithoutThePlantTakesTheLoginAndRefusesTheRole) {
    // A second database with a login of its own, in which demo-db never runs. The login therefore
    // has to be created by hand through the administrator's connection.
    const r10::test::ServerDatabase bare;
    bare.admin()->execute("CREATE ROLE " + bare.login() + " LOGIN PASSWORD 'bare-password'");
    plantdb::server::ServerSession session(bare.conninfo(), bare.login(), "bare-password");
    EXPECT_EQ(session.execute("SELECT 1 X FROM DUAL").rows.size(), 1u);
    // Written out instead of using codeOf because the message is checked as well as the code: it
    // has to name the role. ADD_FAILURE covers the path on which nothing is thrown.
    try {
        session.execute(plantdb::setRoleStatement("QUIRA_USER", kRolePassword));
        ADD_FAILURE() << "the role was set";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01919");
        EXPECT_NE(error.message().find("role 'QUIRA_USER' does not exist"), std::string::npos)
            << error.message();
    }
    EXPECT_EQ(session.execute("SELECT 2 X FROM DUAL").rows.size(), 1u) << "the session goes on";
}

TEST(ServerSessionTest, ValuesOfEveryKindGoToTheServerAndComeBackAsTheyWent) {
    const auto server = onServer();
    // The date carries a time of day with different hour, minute and second, so a bind that cut it
    // to the day or swapped its parts would show.
    const DateTime date = DateTime::fromParts(2026, 12, 3, 14, 5, 9);
    // The bind names are given in lower case, in mixed case with a leading colon, and in upper
    // case; all of them have to find their upper-case placeholder in the statement.
    const plantdb::ResultSet result =
        server->execute("SELECT :INTEIRO I, :FRACAO F, :TEXTO T, :DATA D, :VAZIO V, :NULO N FROM DUAL",
                        {{"inteiro", std::int64_t{42}},
                         {":Fracao", 7.25},
                         {"TEXTO", std::string("pH ácido")},
                         {"DATA", date},
                         {"VAZIO", std::string()},
                         {"NULO", plantdb::Null{}}});
    ASSERT_EQ(result.rows.size(), 1u);
    // The fifth value went out as an empty text and is expected back as null, because Oracle makes
    // no difference between the two. The fraction can be compared exactly since 7.25 has an exact
    // binary form.
    EXPECT_EQ(result.rows[0], (std::vector<Value>{std::int64_t{42}, 7.25, std::string("pH ácido"), date,
                                                  plantdb::Null{}, plantdb::Null{}}));
    // A placeholder for which no value was given is refused with Oracle's code for an unbound
    // variable.
    EXPECT_EQ(codeOf([&] { server->execute("SELECT :A FROM DUAL"); }), "ORA-01008");
}

// Takes the first row, then fails as a printer whose output is gone would.
class FirstRowOnly final : public plantdb::RowSink {
public:
    void columns(const std::vector<plantdb::Column>&) override {}
    void row(std::vector<Value>&& values) override {
        // A non-empty first doubles as the sign that a row was already taken, so the second call
        // throws. The statement used with this sink needs at least two rows, or nothing would be
        // thrown.
        if (!first.empty())
            throw std::runtime_error("no more");
        first = std::move(values);
    }
    std::vector<Value> first;
};

TEST(ServerSessionTest, RowsArriveOneAtATimeAndATakerThatStopsLeavesTheSessionUsable) {
    const auto server = onServer();
    FirstRowOnly sink;
    // The sink's own exception must come out of execute unchanged, although it is raised while
    // rows of the result are still to be delivered.
    EXPECT_THROW(server->execute("SELECT ID_HISTORICO_ABERTURA_CAMARA_ITEM FROM "
                                 "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM ORDER BY 1",
                                 {}, sink),
                 std::runtime_error);
    ASSERT_EQ(sink.first.size(), 1u);
    // The statement given up halfway must not leave its remaining rows in the way of the next one.
    // The count is compared with the embedded file's so that no number of companies is written
    // down here.
    EXPECT_EQ(server->execute("SELECT COUNT(*) FROM QUIRA_FIS.EMPRESA").rows.at(0).at(0),
              embedded()->execute("SELECT COUNT(*) FROM QUIRA_FIS.EMPRESA").rows.at(0).at(0));
}

// The lots as a report reads them, whole rows: the server keeps the statement prepared from its first run.
constexpr const char* kWholeLots = "SELECT L.* FROM QUIRA_PEC.LOTE_ABATE L ORDER BY L.ID_LOTE_ABATE";

// What the server's administrator, or another session, changes on a table between two runs of a statement.
struct ChangeBetweenRunsCase {
    const char* name;
    // Both texts run on the administrator's connection in the server's own SQL, not through the
    // session that speaks Oracle's.
    const char* change;
    // The undo has to be complete, since the plant is shared. A left-over lot 990001, for example,
    // would be counted by the test of the writers, which counts every lot from 900000 up.
    const char* undo;  // puts the plant back as the other tests know it
};

void PrintTo(const ChangeBetweenRunsCase& row, std::ostream* out) {
    *out << row.name;
}

class ChangeBetweenRuns : public testing::TestWithParam<ChangeBetweenRunsCase> {};

TEST_P(ChangeBetweenRuns, TheNextRunGivesTheRowsANewLoginGets) {
    const auto admin = plants().server().admin();
    const auto session = onServer();
    // This is run 1 and the loop below makes runs 2 to 7, hence the "run + 2" in its message.
    // PostgreSQL plans a prepared statement anew for its first five runs and may settle on one
    // generic plan from the sixth.
    const plantdb::ResultSet first = session->execute(kWholeLots);
    ASSERT_FALSE(first.rows.empty());
    // More runs than the server makes before it may keep one plan for every run.
    for (int run = 0; run < 6; ++run)
        ASSERT_TRUE(sameRows(session->execute(kWholeLots).rows, first.rows)) << "run " << run + 2;
    // The undo is checked like the change, because it alters the table once more under the
    // statement the session holds prepared: dropping a column matters as much as adding one.
    for (const char* step : {GetParam().change, GetParam().undo}) {
        admin->execute(step);
        // A login made after the step has nothing prepared from before, so its rows and columns
        // are what the old session has to match.
        const plantdb::ResultSet expected = onServer()->execute(kWholeLots);
        plantdb::ResultSet actual;
        // The checks in this loop are the non-fatal kind: an ASSERT would leave the test after a
        // failed change and skip the undo. If execute throws, actual stays empty and the two
        // checks below fail as well.
        EXPECT_NO_THROW(actual = session->execute(kWholeLots)) << step;
        EXPECT_EQ(actual.columns, expected.columns) << step;
        EXPECT_TRUE(sameRows(actual.rows, expected.rows)) << step;
    }
}

// The cases go from new data to a new result shape. A row or an index leaves the columns alone,
// but an added column changes what L.* returns and numeric(5) to numeric(7) changes a returned
// column's type; PostgreSQL refuses to run a prepared statement whose result type has changed, so
// it has to be prepared again.
INSTANTIATE_TEST_SUITE_P(
    Plant, ChangeBetweenRuns,
    testing::Values(ChangeBetweenRunsCase{"NewRowsFromAnotherSession",
                                          "INSERT INTO quira_pec.lote_abate (id_lote_abate, sequencia, data) "
                                          "VALUES (990001, 1, '2030-01-01')",
                                          "DELETE FROM quira_pec.lote_abate WHERE id_lote_abate = 990001"},
                    ChangeBetweenRunsCase{
                        "AnIndexOnItsOrder",
                        "CREATE INDEX lote_abate_by_id_desc ON quira_pec.lote_abate (id_lote_abate DESC)",
                        "DROP INDEX quira_pec.lote_abate_by_id_desc"},
                    ChangeBetweenRunsCase{
                        "AColumnAddedToTheTableItReadsWhole",
                        "ALTER TABLE quira_pec.lote_abate ADD COLUMN observacao varchar(40) DEFAULT 'x'",
                        "ALTER TABLE quira_pec.lote_abate DROP COLUMN observacao"},
                    ChangeBetweenRunsCase{
                        "AColumnItReturnsWidened",
                        "ALTER TABLE quira_pec.lote_abate ALTER COLUMN quantidade_animais TYPE numeric(7)",
                        "ALTER TABLE quira_pec.lote_abate ALTER COLUMN quantidade_animais TYPE numeric(5)"}),
    r10::test::RowName());

// The server ends the session's connection (its administrator, a restart) while the session is idle between
// two statements of a report.
struct LostConnectionCase {
    const char* name;
    // The two cases reach the lost connection at different points: true when running a statement
    // already prepared, false when a new one would first have to be prepared.
    bool ranBefore;  // whether the session had run the statement before, so that the server holds it prepared
};

void PrintTo(const LostConnectionCase& row, std::ostream* out) {
    *out << row.name;
}

class LostConnection : public testing::TestWithParam<LostConnectionCase> {};

TEST_P(LostConnection, EveryStatementEndsWithEndOfFileAndTheNextLoginWorks) {
    // Taken before any connection is ended, for comparison with what the new login reads at the
    // end.
    const plantdb::ResultSet expected = onServer()->execute(kWholeLots);
    const auto admin = plants().server().admin();
    const auto session = onServer();
    if (GetParam().ranBefore)
        session->execute(kWholeLots);
    // The second argument makes the server wait up to 10000 ms for each backend to be gone, so the
    // next statement can't slip in before the end. The filter keeps to this login's connections in
    // this database. The check is "at least 1" because the backend of the session closed just
    // above may still be listed.
    ASSERT_GE(std::stoi(admin
                            ->execute("SELECT count(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                                      "WHERE usename = $1 AND datname = current_database()",
                                      {plants().server().login()})
                            .single()),
              1);
    EXPECT_EQ(codeOf([&] { session->execute(kWholeLots); }), "ORA-03113");
    // A second, different statement must fail in the same way: the session doesn't quietly connect
    // again, which would lose the role and whatever else the session had set.
    EXPECT_EQ(codeOf([&] { session->execute("SELECT COUNT(*) FROM QUIRA_PEC.DESTINO_ABATE"); }), "ORA-03113");
    EXPECT_TRUE(sameRows(onServer()->execute(kWholeLots).rows, expected.rows));
}

INSTANTIATE_TEST_SUITE_P(Plant, LostConnection,
                         testing::Values(LostConnectionCase{"AtAStatementItHasPrepared", true},
                                         LostConnectionCase{"AtAStatementItHasNotRunYet", false}),
                         r10::test::RowName());

// The text of a PDF's pages, in order, as pdftotext lays them out.
QString pdfText(const QString& pdf) {
    QProcess text;
    // The last argument "-" sends the text to standard output, and -layout keeps the columns in
    // place, so a figure that moved on the page shows up as a difference.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished also returns false when the program could not be started, so a machine
    // without pdftotext gets this error instead of an empty text.
    if (!text.waitForFinished(60000) || text.exitCode() != 0)
        throw std::runtime_error("pdftotext failed on " + pdf.toStdString());
    return QString::fromUtf8(text.readAllStandardOutput());
}

TEST(ServerReportTest, TheReportPrintsTheSamePagesFromTheServerAsFromTheFile) {
    const std::string login = plants().server().login();
    // The two lines with the most readings and their days, as the demo picks its busiest day.
    const plantdb::ResultSet days = embedded()->execute(
        "SELECT H.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, TO_CHAR(H.DATA_ABATE, 'DD/MM/YYYY'), COUNT(*) "
        "FROM QUIRA_PEC.HISTORICO_ABERTURA_CAMARA H, QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I, "
        "QUIRA_PCP.LINHA_PRODUCAO L WHERE I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA "
        "AND L.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO GROUP BY H.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, "
        "H.DATA_ABATE ORDER BY COUNT(*) DESC, H.DATA_ABATE");
    ASSERT_GE(days.rows.size(), 2u);
    for (std::size_t day = 0; day < 2; ++day) {
        // The row holds the line, the company and the day as DD/MM/YYYY text, and they are handed
        // in that form to the report's options; the fourth column, the count, only shows the
        // order.
        const auto& row = days.rows[day];
        const QStringList report{QStringLiteral("report"),
                                 QStringLiteral("--user"),
                                 QString::fromStdString(login),
                                 QStringLiteral("--line"),
                                 QString::number(std::get<std::int64_t>(row[0])),
                                 QStringLiteral("--company"),
                                 QString::number(std::get<std::int64_t>(row[1])),
                                 QStringLiteral("--date"),
                                 QString::fromStdString(std::get<std::string>(row[2]))};
        // Filled in the order of the sources below: pages[0] is the file's text and pages[1] the
        // server's.
        QStringList pages;
        for (const QStringList& source :
             {QStringList{QStringLiteral("--db"), QString::fromStdString(plants().file())},
              QStringList{QStringLiteral("--server"),
                          QString::fromStdString(plants().server().conninfo())}}) {
            // The number of texts so far names the file: r10-0.pdf for the embedded file and
            // r10-1.pdf for the server. The second day writes over both, which is harmless as
            // their text has been read by then.
            const QString pdf = plants().folder() + QStringLiteral("/r10-%1.pdf").arg(pages.size());
            const auto run = r10::test::runProgram(
                QStringLiteral(R10_BINARY), report + source + QStringList{QStringLiteral("--out"), pdf},
                withPasswords());
            ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
            pages << pdfText(pdf);
        }
        // Two blank reports would be equal, so the first has to contain some text.
        EXPECT_FALSE(pages[0].trimmed().isEmpty());
        EXPECT_EQ(pages[1].toStdString(), pages[0].toStdString())
            << "line " << std::get<std::int64_t>(row[0]);
    }
}

// r10 report of the busiest line and day to an archive, from the server, started and left running.
std::unique_ptr<QProcess> startServerReport(const QString& out) {
    // The embedded file is asked, not the server: it holds the same rows, the query adds no server
    // connection to those a test counts or ends, and the writers never change it.
    const plantdb::ResultSet busiest = embedded()->execute(
        "SELECT H.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, TO_CHAR(H.DATA_ABATE, 'DD/MM/YYYY') "
        "FROM QUIRA_PEC.HISTORICO_ABERTURA_CAMARA H, QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I, "
        "QUIRA_PCP.LINHA_PRODUCAO L WHERE I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA "
        "AND L.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO GROUP BY H.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, "
        "H.DATA_ABATE ORDER BY COUNT(*) DESC, H.DATA_ABATE");
    const auto& row = busiest.rows.at(0);
    auto process = std::make_unique<QProcess>();
    // The environment only counts for a process started after it is set, so this has to stay
    // before start.
    process->setProcessEnvironment(withPasswords());
    process->start(QStringLiteral(R10_BINARY),
                   {QStringLiteral("report"), QStringLiteral("--server"),
                    QString::fromStdString(plants().server().conninfo()), QStringLiteral("--user"),
                    QString::fromStdString(plants().server().login()), QStringLiteral("--line"),
                    QString::number(std::get<std::int64_t>(row[0])), QStringLiteral("--company"),
                    QString::number(std::get<std::int64_t>(row[1])), QStringLiteral("--date"),
                    QString::fromStdString(std::get<std::string>(row[2])), QStringLiteral("--out"), out});
    // The caller owns the running process and must wait for it; destroying a QProcess that is
    // still running kills its program.
    return process;
}

// Lots of a day far from every report's, so that the writers change no figure a report prints.
std::unique_ptr<QProcess> startWriter(int writer, int lots) {
    QByteArray script;
    for (int lot = 0; lot < lots; ++lot) {
        // Each writer has its own block of a thousand numbers, so writers running at once never
        // collide: writer 2 with lot 5 gives 900000 + 2000 + 5 = 902005. This holds while a writer
        // gets at most 1000 lots.
        script += QStringLiteral(
                      "INSERT INTO QUIRA_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, DATA) VALUES (%1, %2, "
                      "TO_DATE('01/01/2030', 'DD/MM/YYYY'));\n")
                      .arg(900000 + writer * 1000 + lot)
                      .arg(lot + 1)
                      .toUtf8();
    }
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(withPasswords());
    process->start(
        QStringLiteral(R10_BINARY),
        {QStringLiteral("sql"), QStringLiteral("--server"),
         QString::fromStdString(plants().server().conninfo()), QStringLiteral("--user"),
         QString::fromStdString(plants().server().login()), QStringLiteral("--role"), QStringLiteral("-")});
    process->write(script);
    // Closing the channel lets the script be sent to its end and then gives the program
    // end-of-file on its input, the sign that no more statements follow.
    process->closeWriteChannel();
    return process;
}

QByteArray fileBytes(const QString& path) {
    // A file that can't be opened gives no bytes instead of an error, so a missing archive differs
    // from one that has content.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ServerReportTest, EightReportsAndFourWritersAtOnceGiveWhatEachGivesAlone) {
    // The reference archive is finished before any other process starts, so nothing runs beside
    // it.
    const QString alone = plants().folder() + QStringLiteral("/alone.raf");
    {
        const auto report = startServerReport(alone);
        ASSERT_TRUE(report->waitForFinished(120000));
        ASSERT_EQ(report->exitCode(), 0) << report->readAllStandardError().toStdString();
    }
    // All twelve processes are started before the first wait. Waiting inside the starting loops
    // would run them one after another and test nothing about running together.
    std::vector<std::unique_ptr<QProcess>> reports, writers;
    for (int i = 0; i < 8; ++i)
        reports.push_back(startServerReport(plants().folder() + QStringLiteral("/together-%1.raf").arg(i)));
    constexpr int kLots = 40;
    for (int w = 0; w < 4; ++w)
        writers.push_back(startWriter(w, kLots));
    for (auto& process : writers) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    for (std::size_t i = 0; i < reports.size(); ++i) {
        ASSERT_TRUE(reports[i]->waitForFinished(120000));
        EXPECT_EQ(reports[i]->exitCode(), 0) << reports[i]->readAllStandardError().toStdString();
        // Compared byte by byte, so an archive may hold nothing that depends on the time of the
        // run or on the other sessions.
        EXPECT_EQ(fileBytes(plants().folder() + QStringLiteral("/together-%1.raf").arg(i)), fileBytes(alone))
            << "report " << i;
    }
    const auto server = onServer();
    // Four writers with 40 lots each make 160, numbered from 900000 to 903039. A lost or doubled
    // insert changes the count, which relies on the plant's own lots being numbered below 900000.
    EXPECT_EQ(server->execute("SELECT COUNT(*) FROM QUIRA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE >= 900000")
                  .rows.at(0)
                  .at(0),
              Value{std::int64_t{4 * kLots}});
}

TEST(ServerReportTest, AConnectionTheServerEndsMidReportEndsTheRunWithEndOfFile) {
    const auto admin = plants().server().admin();
    const QString out = plants().folder() + QStringLiteral("/ended.pdf");
    const auto report = startServerReport(out);
    // The report's own backend, ended as soon as it is there: whatever the report is doing then, its next
    // statement finds the connection gone.
    int ended = 0;
    // Asks again until a backend of this login was there to be ended. The second condition stops
    // the loop if the report finishes or fails first, which would otherwise leave it asking
    // forever.
    while (ended == 0 && report->state() != QProcess::NotRunning) {
        ended = std::stoi(admin
                              ->execute("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                        "WHERE usename = $1 AND datname = current_database()",
                                        {plants().server().login()})
                              .single());
        // More than a pause of 5 ms: no event loop runs here, so this call is what lets the
        // QProcess notice that its program has ended and change the state the loop tests.
        report->waitForFinished(5);
    }
    ASSERT_GT(ended, 0) << "the report ended before its connection could be";
    // The loop's last short wait may have seen the report end already; waiting for an ended process fails.
    ASSERT_TRUE(report->state() == QProcess::NotRunning || report->waitForFinished(60000));
    // The run must end as an ordinary failure that names the lost connection on standard error,
    // and leave no file at the output path that could be taken for a finished report.
    EXPECT_EQ(report->exitCode(), 1);
    EXPECT_TRUE(report->readAllStandardError().contains("ORA-03113"));
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
