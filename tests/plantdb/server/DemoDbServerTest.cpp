// r10 demo-db --server as a program on a real server: the plant it loads is the embedded file's of the same
// seed, row for row and value for value, and --force replaces only what demo-db made.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "plantdb/Value.h"
#include "plantdb/catalog/Catalog.h"
#include "tests/support/RowNames.h"
#include "tests/support/ServerCluster.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using plantdb::ColumnKind;
using plantdb::catalog::TableDef;
using r10::test::ProgramRun;
using r10::test::ServerDatabase;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may have for bytes above 127.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Starts from the cluster's own variables and adds the two passwords, so they reach the program
// through its environment and not on the command line. A test may extend the returned copy without
// affecting the others.
QProcessEnvironment demoEnvironment() {
    QProcessEnvironment environment = r10::test::clusterEnvironment();
    environment.insert(QStringLiteral("R10_DB_PASSWORD"), QStringLiteral("login-password"));
    environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), QStringLiteral("role-password"));
    return environment;
}

// Runs the built r10 program as a separate process with demo-db as its first word, so that the
// tests see exit code and standard error just as a user would.
ProgramRun demoDb(const QStringList& arguments) {
    QStringList words{QStringLiteral("demo-db")};
    words << arguments;
    return r10::test::runProgram(QStringLiteral(R10_BINARY), words, demoEnvironment());
}

// Server and user are always given; whatever a test adds, such as a seed or --force, follows them.
ProgramRun demoDbOnServer(const ServerDatabase& database, QStringList more = {}) {
    return demoDb(QStringList{QStringLiteral("--server"), QString::fromStdString(database.conninfo()),
                              QStringLiteral("--user"), QString::fromStdString(database.login())} +
                  more);
}

// std::to_chars without a precision gives the shortest text that reads back as the same double, so
// 12.5 and 12.50 both become "12.5". It writes no terminating zero; the string is therefore built
// from the buffer's start and the returned end.
std::string numberText(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The layout must stay equal to the to_char pattern in serverRows, zero padding included, or every
// date would differ between the two sides.
std::string dateText(const plantdb::DateTime::Parts& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return text;
}

// A table's rows, each as one line of its values in a form both engines can be brought to: numbers as the
// shortest text of their double, dates to the second, blobs in hexadecimal; sorted.
std::vector<std::string> embeddedRows(sqlite3* db, const TableDef& def) {
    // Names are quoted here and so reach SQLite as the catalog spells them. The select list
    // follows def.columns, which lets the loop below use one index for both value and column type.
    std::string select;
    for (const auto& column : def.columns)
        select += (select.empty() ? "\"" : ", \"") + column.name + "\"";
    sqlite3_stmt* statement = nullptr;
    // An EXPECT, because GoogleTest's ASSERT macros need a function that returns void. If
    // preparing fails, statement stays null, sqlite3_step does not return SQLITE_ROW, and the
    // function gives back no rows.
    EXPECT_EQ(sqlite3_prepare_v2(db, ("SELECT " + select + " FROM \"" + def.sqliteName() + "\"").c_str(), -1,
                                 &statement, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < static_cast<int>(def.columns.size()); ++i) {
            row += "|";
            // Tested before any value is read: SQLite would turn a null number into 0 and return a
            // null pointer for text. The marker also keeps a null apart from an empty text.
            if (sqlite3_column_type(statement, i) == SQLITE_NULL) {
                row += "<null>";
                continue;
            }
            switch (def.columns[i].type.kind) {
                case ColumnKind::Integer:
                case ColumnKind::Decimal:
                    // Integers go through double as well, so that both kinds share one text form;
                    // whole numbers up to 2^53 survive this exactly.
                    row += numberText(sqlite3_column_double(statement, i));
                    break;
                case ColumnKind::DateTime:
                    row += dateText(plantdb::DateTime{sqlite3_column_double(statement, i)}.parts());
                    break;
                case ColumnKind::Text:
                    row += reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                    break;
                case ColumnKind::Binary: {
                    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, i));
                    // Two digits and the terminating zero that snprintf writes. The lower-case
                    // digits match those of encode in serverRows.
                    char hex[3];
                    for (int b = 0; b < sqlite3_column_bytes(statement, i); ++b) {
                        std::snprintf(hex, sizeof hex, "%02x", bytes[b]);
                        row += hex;
                    }
                    break;
                }
            }
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    // Neither query has an ORDER BY, so the engines may return rows in different orders. Sorting
    // the finished lines in C++ on both sides also keeps the server's collation out of the
    // comparison.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The counterpart of embeddedRows: dates and blobs are already brought to the common form by the
// SQL, while numbers come as text and are normalized after fetching. A change to the form of one
// kind has to be made in both functions.
std::vector<std::string> serverRows(plantdb::server::PgConnection& server, const TableDef& def) {
    std::string select;
    for (const auto& column : def.columns) {
        const std::string name = lower(column.name);
        switch (column.type.kind) {
            case ColumnKind::Integer:
            case ColumnKind::Decimal:
                select += ", " + name + "::text";
                break;
            case ColumnKind::DateTime:
                select += ", to_char(" + name + ", 'YYYY-MM-DD HH24:MI:SS')";
                break;
            case ColumnKind::Text:
                select += ", " + name;
                break;
            case ColumnKind::Binary:
                select += ", encode(" + name + ", 'hex')";
                break;
        }
    }
    // Each column was added with a leading comma and blank, and substr(2) removes the first pair.
    // This needs a table with at least one column.
    const auto result =
        server.execute("SELECT " + select.substr(2) + " FROM " + lower(def.schema) + "." + lower(def.name));
    std::vector<std::string> rows;
    for (int r = 0; r < result.rowCount(); ++r) {
        std::string row;
        for (int c = 0; c < result.columnCount(); ++c) {
            const auto value = result.value(r, c);
            const auto kind = def.columns[c].type.kind;
            row += "|";
            // Checked first, since a null has no text for std::stod. Numbers are then parsed and
            // written again, which removes differences such as trailing zeros: "3.00" becomes "3".
            if (!value)
                row += "<null>";
            else if (kind == ColumnKind::Integer || kind == ColumnKind::Decimal)
                row += numberText(std::stod(*value));
            else
                row += *value;
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Loads the plant twice with seed 7 and the same user, once into the server and once into a file,
// then compares them table by table. The catalog drives the loop, so a table added there is
// compared without a change here.
TEST(DemoDbServerTest, LoadsTheSamePlantAsTheEmbeddedFileOfTheSameSeed) {
    const ServerDatabase database;
    const ProgramRun server = demoDbOnServer(database, {QStringLiteral("--seed"), QStringLiteral("7")});
    ASSERT_EQ(server.exitCode, 0) << server.standardError.toStdString();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("demo.db"));
    const ProgramRun embedded =
        demoDb({QStringLiteral("--out"), file, QStringLiteral("--seed"), QStringLiteral("7"),
                QStringLiteral("--user"), QString::fromStdString(database.login())});
    ASSERT_EQ(embedded.exitCode, 0) << embedded.standardError.toStdString();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toLocal8Bit().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto admin = database.admin();
    int compared = 0;
    for (const auto& def : plantdb::catalog::Catalog::plant().tables()) {
        // A table without a schema could not be addressed as schema.table on the server, and
        // session-private tables are left out of the comparison.
        if (def.schema.empty() || def.sessionPrivate)
            continue;
        const auto expected = embeddedRows(db, def);
        const auto actual = serverRows(*admin, def);
        // The sizes must agree before the loop below indexes both lists with the same i. The first
        // difference ends the test and names the table and the row in sorted order.
        ASSERT_EQ(actual.size(), expected.size()) << def.sqliteName();
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(actual[i], expected[i]) << def.sqliteName() << " row " << i;
        compared += static_cast<int>(expected.size());
    }
    sqlite3_close(db);
    // Without this the test would also pass if both sides were empty or if every table were
    // skipped.
    EXPECT_GT(compared, 1000);
}

// One situation that a second, forced load can find, with the outcome it must have.
struct ForceCase {
    const char* name;
    const char* before;  // run by the administrator after the plant was loaded once
    int exitCode;
    const char* standardError;  // a part of it
    const char* survivor;       // a query that still answers 1 afterwards
};

// Lets GoogleTest show a failing row by its name instead of by the bytes of its pointers.
void PrintTo(const ForceCase& row, std::ostream* out) {
    *out << row.name;
}

class DemoDbForceTest : public testing::TestWithParam<ForceCase> {};

// The order matters: a first load makes the plant, the administrator then changes the database,
// and only after that does the forced load run. It uses another seed than the first load. The
// survivor is asked last, so it shows what --force left behind.
TEST_P(DemoDbForceTest, ReplacesOnlyWhatDemoDbMade) {
    const ForceCase& row = GetParam();
    const ServerDatabase database;
    ASSERT_EQ(demoDbOnServer(database).exitCode, 0);
    database.admin()->execute(row.before);

    const ProgramRun again =
        demoDbOnServer(database, {QStringLiteral("--force"), QStringLiteral("--seed"), QStringLiteral("3")});
    EXPECT_EQ(again.exitCode, row.exitCode);
    EXPECT_TRUE(again.standardError.contains(QString::fromUtf8(row.standardError)))
        << again.standardError.toStdString();
    EXPECT_EQ(database.admin()->execute(row.survivor).single(), "1");
}

// The first row expects success with the foreign table still filled. In the second, quira_ven has
// been replaced by a schema of someone else, so the run must stop with exit code 1. Its survivor
// multiplies the one foreign row by sign of the count in quira_pec.dia: sign turns any positive
// count into 1, so the product is 1 only if the foreign row and the plant's own data are both
// still there, and 0 if either is gone.
INSTANTIATE_TEST_SUITE_P(
    Server, DemoDbForceTest,
    testing::Values(
        ForceCase{"a foreign schema beside the plant stays",
                  "CREATE SCHEMA compras; CREATE TABLE compras.pedido (id integer); INSERT INTO "
                  "compras.pedido VALUES (1)",
                  0, "", "SELECT count(*) FROM compras.pedido"},
        ForceCase{
            "a plant schema someone else made is not dropped",
            "DROP SCHEMA quira_ven CASCADE; CREATE SCHEMA quira_ven; CREATE TABLE quira_ven.deles (id "
            "integer); "
            "INSERT INTO quira_ven.deles VALUES (1)",
            1, "schema quira_ven was not made by r10 demo-db; nothing dropped",
            "SELECT (SELECT count(*) FROM quira_ven.deles) * sign((SELECT count(*) FROM quira_pec.dia))"}),
    r10::test::RowName());

// Without --force a loaded plant is refused with exit code 2, where the refusal to drop a foreign
// schema gives 1. The item count taken before the second run must be unchanged after it.
TEST(DemoDbServerTest, RefusesADatabaseThatHoldsThePlantWithoutForce) {
    const ServerDatabase database;
    ASSERT_EQ(demoDbOnServer(database).exitCode, 0);
    const std::string before =
        database.admin()->execute("SELECT count(*) FROM quira_pec.historico_abertura_camara_item").single();

    const ProgramRun again = demoDbOnServer(database, {QStringLiteral("--seed"), QStringLiteral("9")});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.standardError.contains(QStringLiteral("already holds the plant")))
        << again.standardError.toStdString();
    EXPECT_EQ(
        database.admin()->execute("SELECT count(*) FROM quira_pec.historico_abertura_camara_item").single(),
        before);
}

// A role made for one test, dropped after everything it owns.
class RoleOfTheCluster {
public:
    // Only remembers the name; the test creates the role itself. The name is put into SQL
    // unquoted, so it has to be a plain lower-case identifier.
    explicit RoleOfTheCluster(std::string name) : name_(std::move(name)) {}
    // Roles belong to the whole cluster and outlive a test's database, so the role is dropped over
    // a connection to the postgres database. IF EXISTS covers a test that ended before it created
    // the role.
    ~RoleOfTheCluster() {
        plantdb::server::PgConnection("dbname=postgres", std::nullopt, std::nullopt)
            .execute("DROP ROLE IF EXISTS " + name_);
    }
    // A copy would drop the role when it went out of scope, while the original still relied on it.
    RoleOfTheCluster(const RoleOfTheCluster&) = delete;
    RoleOfTheCluster& operator=(const RoleOfTheCluster&) = delete;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// What a plant's managed server gives its administrator: CREATEROLE and a database of its own, no
// superuser. demo-db loads the plant with it, and a report of the busiest day runs from it.
TEST(DemoDbServerTest, AnAdministratorWhoIsNoSuperuserLoadsAPlantThatReportsRunFrom) {
    r10::test::clusterEnvironment();
    // Declared before the database because locals are destroyed in reverse order: PostgreSQL
    // refuses to drop a role that still owns a database. The process id keeps test programs
    // running at the same time from using one name.
    const RoleOfTheCluster administrator("r10_admin_" + std::to_string(::getpid()));
    const ServerDatabase database;
    database.admin()->execute("CREATE ROLE " + administrator.name() +
                              " LOGIN CREATEROLE PASSWORD 'administrator-password'");
    // Ownership lets the role create schemas in this database without being a superuser. The role
    // must already exist at this point.
    database.admin()->execute("ALTER DATABASE " + database.name() + " OWNER TO " + administrator.name());

    QProcessEnvironment environment = demoEnvironment();
    // libpq takes user and password from these variables where the connection string does not give
    // them. Pointing PGPASSFILE at /dev/null keeps a password file of the machine from supplying
    // another one.
    environment.insert(QStringLiteral("PGUSER"), QString::fromStdString(administrator.name()));
    environment.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("administrator-password"));
    environment.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/dev/null"));
    const QString login = QString::fromStdString(database.login());
    // Calls runProgram directly, because demoDbOnServer would use the plain environment without
    // the administrator's variables.
    const ProgramRun load =
        r10::test::runProgram(QStringLiteral(R10_BINARY),
                              {QStringLiteral("demo-db"), QStringLiteral("--server"),
                               QString::fromStdString(database.conninfo()), QStringLiteral("--user"), login},
                              environment);
    ASSERT_EQ(load.exitCode, 0) << load.standardError.toStdString();
    // Being unable to set this parameter is reported but does not fail the load: the exit code
    // above is still 0.
    EXPECT_TRUE(load.standardError.contains(QStringLiteral("may not set log_parameter_max_length")))
        << load.standardError.toStdString();
    // Counting by owner proves that the administrator role itself made the eight schemas; any made
    // under another role would be missing from the count.
    EXPECT_EQ(database.admin()
                  ->execute("SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'quira%' AND nspowner = "
                            "(SELECT oid FROM pg_roles WHERE rolname = $1)",
                            {administrator.name()})
                  .single(),
              "8");

    // Picks the line, company and day with the most items, and the earliest day on a tie, so the
    // choice does not depend on what the generator happens to produce. The raw date is grouped
    // besides its text because ORDER BY needs it: as text, 02/01 of a later year would sort before
    // 15/03 of an earlier one.
    const auto busiest = database.admin()->execute(
        "SELECT h.id_linha_producao, l.codigo_empresa, to_char(h.data_abate, 'DD/MM/YYYY') "
        "FROM quira_pec.historico_abertura_camara h "
        "JOIN quira_pec.historico_abertura_camara_item i USING (id_historico_abertura_camara) "
        "JOIN quira_pcp.linha_producao l ON l.id_linha_producao = h.id_linha_producao "
        "GROUP BY 1, 2, 3, h.data_abate ORDER BY count(*) DESC, h.data_abate LIMIT 1");
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("R10.pdf"));
    // The report runs with the ordinary environment and the plant's login, not as the
    // administrator, so it also shows that the load gave that login what a report needs.
    const ProgramRun report = r10::test::runProgram(
        QStringLiteral(R10_BINARY),
        {QStringLiteral("report"), QStringLiteral("--server"), QString::fromStdString(database.conninfo()),
         QStringLiteral("--user"), login, QStringLiteral("--line"),
         QString::fromStdString(*busiest.value(0, 0)), QStringLiteral("--company"),
         QString::fromStdString(*busiest.value(0, 1)), QStringLiteral("--date"),
         QString::fromStdString(*busiest.value(0, 2)), QStringLiteral("--out"), pdf},
        demoEnvironment());
    ASSERT_EQ(report.exitCode, 0) << report.standardError.toStdString();
    // QFileInfo reports size 0 for a file that does not exist, so this covers a missing PDF as
    // well as a nearly empty one.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

}  // namespace
