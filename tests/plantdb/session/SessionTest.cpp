// Sessions: logins, the password-protected role, session-private staging, the server clock and
// parameter binding.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>

#include <openssl/evp.h>
#include <sqlite3.h>

#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/PasswordHash.h"
#include "plantdb/Session.h"
#include "plantdb/Sqlite.h"
#include "tests/support/RowNames.h"

namespace plantdb {
namespace {

// Runs sessions and database administration against real SQLite files, each test in a temporary
// folder removed afterwards. One fixture prepares a plant database with a login and a role
// password; the other leaves its folder empty so that each case can put something else at the
// path. Tests log in, enable the role where they need plant objects, and then compare rows,
// session state or error codes. Where a stored login or the journal mode matters, they go beneath
// the session and use SQLite on the same file.
constexpr const char* kUser = "Teste";
constexpr const char* kPassword = "senha-do-teste";
constexpr const char* kRolePassword = "Papel#2026";
// Repeats the text of kRolePassword by hand. SetUp stores one and the tests send the other, so the
// two must change together.
constexpr const char* kSetRole = "SET ROLE QUIRA_USER IDENTIFIED BY \"Papel#2026\"";

// An empty plant database with one login, in a folder of its own.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("plantdb-session-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "plant.db").string();
        Database::create(path_);
        // Local to SetUp, so no administrative connection remains when a test starts. The
        // write-ahead log test depends on that, as it needs moments when nothing else has the file
        // open.
        Database database(path_);
        database.addUser(kUser, kPassword);
        database.setRolePassword("QUIRA_USER", kRolePassword);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The session is built directly in the caller's variable, with no copy or move. Every call is
    // a separate login with its own session state.
    Session login() { return Session(path_, kUser, kPassword); }

    // "logged in", or the code of the error that refused the login.
    std::string refused(const std::string& user, const std::string& password) const {
        try {
            // A temporary: a login that succeeds is closed again at the end of this statement.
            // Exceptions other than DatabaseError pass through and fail the test.
            Session(path_, user, password);
        } catch (const DatabaseError& error) {
            return error.code();
        }
        return "logged in";
    }

    // Writes a login's row as a database made by an earlier version, or damaged, holds it (through the
    // database's own connection, which keeps the pages' checksums).
    void storeLogin(const std::string& login, const Blob& salt, const Blob& key, int iterations) const {
        const auto db = sqlite::open(path_, SQLITE_OPEN_READWRITE);
        sqlite3* raw = db.get();
        sqlite3_stmt* statement = nullptr;
        // A failed ASSERT leaves this helper but not the test that called it. The name is stored
        // exactly as given, so callers pass it in upper case, the form that logins are matched in.
        ASSERT_EQ(sqlite3_prepare_v2(raw,
                                     "INSERT OR REPLACE INTO plantdb_login (name, salt, hash, iterations) "
                                     "VALUES (?1, ?2, ?3, ?4)",
                                     -1, &statement, nullptr),
                  SQLITE_OK);
        // Declared after the connection and therefore destroyed before it: the statement is
        // finalized while its connection is still open.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
        sqlite3_bind_text(statement, 1, login.c_str(), -1, SQLITE_TRANSIENT);
        // SQLITE_STATIC makes SQLite read the caller's bytes in place, which works because salt
        // and key outlive the step below.
        sqlite3_bind_blob(statement, 2, salt.data(), static_cast<int>(salt.size()), SQLITE_STATIC);
        sqlite3_bind_blob(statement, 3, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(statement, 4, iterations);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
    }

    // The iteration count stored with the login's hash.
    int storedIterations(const std::string& login) const {
        sqlite3* raw = nullptr;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, "SELECT iterations FROM plantdb_login WHERE name = ?1", -1, &statement,
                           nullptr);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
        sqlite3_bind_text(statement, 1, login.c_str(), -1, SQLITE_TRANSIENT);
        // A login that is not there gives -1, which cannot be mistaken for a real count.
        return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    }

    // The code of the DatabaseError that statement raises, with its position.
    static std::tuple<std::string, int, int> failure(Session& session, std::string_view statement,
                                                     const Parameters& parameters = {}) {
        // Errors become plain values, so one comparison covers code, line and column. A statement
        // that succeeds gives "no error" at 0, 0, and its result is dropped.
        try {
            session.execute(statement, parameters);
        } catch (const DatabaseError& error) {
            return {error.code(), error.line(), error.column()};
        }
        return {"no error", 0, 0};
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(SessionTest, LoginNeedsTheRightUserAndPassword) {
    // The login was added as "Teste" and is given here in two spellings; both sessions report
    // "TESTE", so user names do not depend on case.
    EXPECT_EQ(login().state().user, "TESTE");
    EXPECT_EQ(Session(path_, "teste", kPassword).state().user, "TESTE");
    // A wrong password, an empty one and an unknown user share one code, so the answer does not
    // say which part was wrong.
    EXPECT_EQ(refused(kUser, "senha-errada"), "ORA-01017");
    EXPECT_EQ(refused(kUser, ""), "ORA-01017");
    EXPECT_EQ(refused("OUTRO", kPassword), "ORA-01017");
    try {
        Session((folder_ / "missing.db").string(), kUser, kPassword);
        FAIL() << "opened a missing file";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-12154");
    }
}

TEST_F(SessionTest, ANewLoginIsHashedWithTheCurrentIterationCount) {
    // SetUp made this login through addUser, so the number pins the count that new logins get.
    // Raising the count means changing it here too.
    EXPECT_EQ(storedIterations("TESTE"), 600000);
}

// A database made before the count was raised holds PBKDF2-HMAC-SHA256 hashes of 60,000 iterations
// in the same table; derived here with OpenSSL directly, as the earlier version stored them.
TEST_F(SessionTest, ALoginHashedWithTheEarlierIterationCountStillLogsIn) {
    // The salt can be any fixed bytes, since it is stored beside the key and read back at login.
    const unsigned char salt[16] = {7, 1, 9, 3, 4, 4, 2, 8, 5, 6, 0, 1, 2, 3, 4, 5};
    unsigned char key[32];
    const std::string password = "senha-antiga";
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, sizeof salt, 60000,
                                EVP_sha256(), sizeof key, key),
              1);
    // Stored as "ANTIGO" and used below as "antigo": the name is folded to upper case before the
    // row is looked up.
    storeLogin("ANTIGO", Blob(salt, salt + sizeof salt), Blob(key, key + sizeof key), 60000);
    EXPECT_EQ(refused("antigo", password), "logged in");
    // Shows that the older hash is really compared, and that a row with the lower count does not
    // let just any password in.
    EXPECT_EQ(refused("antigo", "senha-errada"), "ORA-01017");
}

// A count no hash was made with (a damaged file) is refused at once instead of holding the login for the
// hours two billion iterations take.
TEST_F(SessionTest, ALoginWithAnIterationCountBeyondAnyHashIsRefused) {
    // Two billion still fits a 32-bit int, whose largest value is 2,147,483,647, so the count
    // reaches the login check as written and not wrapped to a negative number.
    storeLogin("DANIFICADO", Blob(16, 1), Blob(32, 2), 2000000000);
    // Work is measured by the iteration counter and not by a clock, so the result does not depend
    // on the speed of the machine. An equal count afterwards means that no hashing took place.
    const std::uint64_t before = PasswordHash::iterationsRun();
    EXPECT_EQ(refused("danificado", kPassword), "ORA-01017");
    EXPECT_EQ(PasswordHash::iterationsRun(), before);
}

// A name that has no login is refused after the same PBKDF2 work as a wrong password for one that has,
// so the time of a refusal does not tell which logins exist.
TEST_F(SessionTest, AnUnknownUserIsRefusedAfterTheWorkOfAWrongPassword) {
    // Gives the iterations that a single refused login adds to the running counter, and checks on
    // the way that it was refused with the usual code.
    const auto workOf = [&](const std::string& user, const std::string& password) {
        const std::uint64_t before = PasswordHash::iterationsRun();
        EXPECT_EQ(refused(user, password), "ORA-01017") << user;
        return PasswordHash::iterationsRun() - before;
    };
    const std::uint64_t wrongPassword = workOf(kUser, "senha-errada");
    // Without this, the equalities below would also hold if no refusal did any hashing, as 0
    // equals 0.
    EXPECT_GT(wrongPassword, 0u);
    EXPECT_EQ(workOf("NINGUEM", "senha-errada"), wrongPassword);
    // Uses a password that is right for another login, so the work for an unknown name does not
    // depend on the password either.
    EXPECT_EQ(workOf("NINGUEM", kPassword), wrongPassword);
}

// A file made while the database kept a rollback journal: used as it is while another program has it open,
// switched to the write-ahead log by the first login that has it alone.
TEST_F(SessionTest, AnOlderFileTakesTheWriteAheadLogWhenNoOtherProgramHasItOpen) {
    // Opens a connection of its own for each question and closes it on return, so asking does not
    // keep the file busy for the login that follows. The text is copied before its statement is
    // finalized.
    const auto journalMode = [&] {
        const auto db = sqlite::open(path_, SQLITE_OPEN_READWRITE);
        const auto statement = sqlite::prepare(db.get(), "PRAGMA journal_mode");
        EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_ROW);
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    };
    {
        // The inner block closes this connection before the mode is read again. SQLite leaves the
        // write-ahead log only when no other connection holds the file.
        const auto db = sqlite::open(path_, SQLITE_OPEN_READWRITE);
        sqlite::exec(db.get(), "PRAGMA journal_mode=DELETE");
    }
    ASSERT_EQ(journalMode(), "delete");
    {
        const auto other = sqlite::open(path_, SQLITE_OPEN_READWRITE);
        // BEGIN alone takes no lock in SQLite; the SELECT takes a shared one, and the open
        // transaction keeps it until the block ends. That is what stops the login below from
        // switching the journal mode, while reading stays possible.
        sqlite::exec(other.get(), "BEGIN; SELECT COUNT(*) FROM plantdb_login;");
        auto session = login();
        session.execute(kSetRole);
        EXPECT_EQ(session.execute("SELECT COUNT(*) N FROM QUIRA.USUARIO_EMPRESA").rows.size(), 1u);
    }
    EXPECT_EQ(journalMode(), "delete");
    // A temporary session, closed at once. The switch therefore has to happen during the login
    // itself and to last in the file after it.
    login();
    EXPECT_EQ(journalMode(), "wal");
}

TEST_F(SessionTest, AnExistingDatabaseFileIsNeverReplaced) {
    EXPECT_THROW(Database::create(path_), DatabaseError);
    // A login that still works shows that the refused create left the existing file's contents
    // alone.
    EXPECT_EQ(login().state().user, "TESTE");

    const auto other = folder_ / "other.txt";
    // The temporary stream is flushed and closed at the semicolon, so the text is on disk before
    // create sees the file.
    std::ofstream(other) << "kept";
    EXPECT_THROW(Database::create(other.string()), DatabaseError);
    std::string kept;
    std::ifstream(other) >> kept;
    EXPECT_EQ(kept, "kept");
}

TEST_F(SessionTest, ANewDatabaseFileIsTheOwnersOnly) {
    // Compared for equality, mode 0600: a single group or other permission bit fails the test, and
    // so does an execute bit.
    EXPECT_EQ(std::filesystem::status(path_).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SessionTest, NoDatabaseFileIsMadeWhereItsFolderIsMissing) {
    const auto path = folder_ / "missing" / "plant.db";
    try {
        Database::create(path.string());
        FAIL() << "created " << path;
    } catch (const DatabaseError& error) {
        // The whole message is compared, including the system's own text for the missing folder,
        // so the caller learns both the path and the cause.
        EXPECT_EQ(error.message(),
                  "cannot create the database file " + path.string() + ": No such file or directory");
    }
    // A failed create must not leave the missing folder behind as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

// What stands at a path that is opened as a database.
enum class Found { NoName, Nothing, Folder, Text, EmptyFile, OtherDatabase };

// One row gives what stands at the path and the full error expected for it. Session and Database
// are both held to the same code and message.
struct OpenCase {
    const char* name;
    Found found;
    const char* code;
    const char* message;  // with %s for the path
};

void PrintTo(const OpenCase& row, std::ostream* out) {
    *out << row.name;
}

// Creates just the folder, with no plant database in it, because what stands at the path is the
// subject of each case.
class OpeningTest : public ::testing::TestWithParam<OpenCase> {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("plantdb-opening-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The path of what the case finds there.
    std::string make(Found found) const {
        const auto path = folder_ / "plant.db";
        switch (found) {
            case Found::NoName:
                // An empty path and not a name inside the folder: this is the case where the
                // caller named no file at all.
                return {};
            case Found::Nothing:
                break;
            case Found::Folder:
                std::filesystem::create_directory(path);
                break;
            case Found::Text:
                std::ofstream(path) << "not a database\n";
                break;
            case Found::EmptyFile:
                // The braces matter: with parentheses this would declare a new stream called path
                // instead of creating an empty file at that path.
                std::ofstream{path};
                break;
            case Found::OtherDatabase: {
                sqlite3* db = nullptr;
                sqlite3_open(path.c_str(), &db);
                // SQLite writes no page until something is stored. Without this table the file
                // would stay empty and repeat the EmptyFile case, instead of being a real database
                // that lacks the plant tables.
                sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
                sqlite3_close(db);
                break;
            }
        }
        return path.string();
    }

    std::filesystem::path folder_;
};

TEST_P(OpeningTest, SaysWhatIsThereInsteadOfAPlantDatabase) {
    const OpenCase& row = GetParam();
    const std::string path = make(row.found);
    std::string expected = row.message;
    // Puts the path in place of the single %s. The NoName message has none and is compared as it
    // stands.
    if (const auto at = expected.find("%s"); at != std::string::npos)
        expected.replace(at, 2, path);
    // Takes any callable, so the two ways of opening share one path from exception to text.
    // "opened" matches no expected message, so an open that succeeds fails the comparison.
    const auto refusal = [&](const auto& open) {
        try {
            open();
        } catch (const DatabaseError& error) {
            return std::string(error.what());
        }
        return std::string("opened");
    };
    EXPECT_EQ(refusal([&] { Session(path, kUser, kPassword); }), std::string(row.code) + ": " + expected);
    // Braces again make a temporary; parentheses would declare a variable named path and open
    // nothing at the path under test.
    EXPECT_EQ(refusal([&] { Database{path}; }), std::string(row.code) + ": " + expected);
    // SQLite creates a missing file by default, so a mistyped path could leave an empty database
    // behind. Neither way of opening may do that.
    if (row.found == Found::Nothing) {
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// Nothing and Folder share a code, as do the last three, so the text is what tells them apart.
// SQLite accepts an empty file as an empty database, which is why EmptyFile is refused for its
// schema and Text for its format.
INSTANTIATE_TEST_SUITE_P(
    Files, OpeningTest,
    ::testing::Values(
        OpenCase{"NoName", Found::NoName, "ORA-12162",
                 "TNS:net service name is incorrectly specified (no database file named)"},
        OpenCase{"Nothing", Found::Nothing, "ORA-12154",
                 "TNS:could not resolve the connect identifier specified (%s: no such file)"},
        OpenCase{
            "Folder", Found::Folder, "ORA-12154",
            "TNS:could not resolve the connect identifier specified (%s: a directory, not a database file)"},
        OpenCase{"Text", Found::Text, "ORA-01122",
                 "database file %s failed verification check (not a database file)"},
        OpenCase{"EmptyFile", Found::EmptyFile, "ORA-01122",
                 "database file %s failed verification check (no plant schema)"},
        OpenCase{"OtherDatabase", Found::OtherDatabase, "ORA-01122",
                 "database file %s failed verification check (no plant schema)"}),
    r10::test::RowName());

TEST_F(SessionTest, SchemasAreInvisibleUntilTheRoleIsEnabled) {
    auto session = login();
    EXPECT_EQ(failure(session, "SELECT SIGLA\n  FROM QUIRA_PEC.DESTINO_ABATE"),
              std::make_tuple(std::string("ORA-00942"), 2, 8));
    // Procedures and package functions are hidden in the same way as tables, with the same code.
    EXPECT_EQ(std::get<0>(failure(session, "BEGIN QUIRA.SET_NLS_PARAMETERS; END;")), "ORA-00942");
    EXPECT_EQ(std::get<0>(failure(session, "SELECT QUIRA.PKG_QUIRA.GET_EMPRESA FROM DUAL")), "ORA-00942");

    // DUAL and USER belong to no plant schema, so they answer before the role is enabled.
    const auto dual = session.execute("SELECT DUMMY, USER FROM DUAL");
    ASSERT_EQ(dual.rows.size(), 1u);
    EXPECT_EQ(dual.rows[0][0], Value(std::string("X")));
    EXPECT_EQ(dual.rows[0][1], Value(std::string("TESTE")));

    session.execute(kSetRole);
    EXPECT_TRUE(session.roleEnabled());
    // The same table that was refused above now answers with no rows, since the new database holds
    // none. Empty here means visible.
    EXPECT_TRUE(session.execute("SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE").rows.empty());
}

TEST_F(SessionTest, AWrongRolePasswordIsRefusedWithoutShowingIt) {
    auto session = login();
    try {
        session.execute("SET ROLE QUIRA_USER IDENTIFIED BY SegredoErrado");
        FAIL() << "role enabled with a wrong password";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01979");
        // The refused password must not appear in the error text, which may end up in a log or on
        // a screen.
        EXPECT_EQ(std::string(error.what()).find("SegredoErrado"), std::string::npos);
    }
    EXPECT_FALSE(session.roleEnabled());
    // An unknown role has a code of its own, different from that of a wrong password.
    EXPECT_EQ(std::get<0>(failure(session, "SET ROLE OUTRO_PAPEL IDENTIFIED BY x")), "ORA-01919");
    // Passwords are case-sensitive.
    EXPECT_EQ(std::get<0>(failure(session, "SET ROLE QUIRA_USER IDENTIFIED BY \"papel#2026\"")), "ORA-01979");
}

TEST_F(SessionTest, StagingRowsArePrivateToTheirSessionAndSurviveCommits) {
    auto first = login();
    auto second = login();
    first.execute(kSetRole);
    second.execute(kSetRole);
    // The line breaks and odd spacing are part of the test, as is the parameter :DADOS, which is
    // not named after its column NUMERO. Values are matched by parameter name, not by column.
    const std::string insert =
        "INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )";
    first.execute(insert, {{"CHAVE", std::int64_t{2}}, {"DADOS", std::int64_t{5}}});
    // The same statement with its names in lower case, one of them with a leading colon: both
    // forms must reach the same parameters.
    first.execute(insert, {{"chave", std::int64_t{2}}, {":dados", std::int64_t{6}}});
    second.execute(insert, {{"CHAVE", std::int64_t{2}}, {"DADOS", std::int64_t{99}}});
    // Deletes key 3, which neither session has stored, so the row with 99 must survive. It also
    // shows DELETE accepted without FROM.
    second.execute("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", std::int64_t{3}}});

    const std::string read = "SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 2 ORDER BY NUMERO";
    // Both sessions stored rows under key 2, so a shared table would give three rows here. The
    // first session gets just its own 5 and 6.
    const auto mine = first.execute(read);
    ASSERT_EQ(mine.rows.size(), 2u);
    EXPECT_EQ(mine.rows[0][0], Value(std::int64_t{5}));
    EXPECT_EQ(mine.rows[1][0], Value(std::int64_t{6}));
    const auto theirs = second.execute(read);
    ASSERT_EQ(theirs.rows.size(), 1u);
    EXPECT_EQ(theirs.rows[0][0], Value(std::int64_t{99}));
}

// What a row-by-row caller saw, in order: "columns X" and one "row" per row.
class SeenRows final : public RowSink {
public:
    // Each name gets a blank before it, so one column X is recorded as "columns X" and a call with
    // no columns as plain "columns".
    void columns(const std::vector<Column>& columns) override {
        std::string names;
        for (const auto& column : columns)
            names += ' ' + column.name;
        seen.push_back("columns" + names);
    }
    // Records how many values the row has and not the values, which is enough to follow the order
    // of calls.
    void row(std::vector<Value>&& values) override {
        seen.push_back("row of " + std::to_string(values.size()));
    }

    std::vector<std::string> seen;
};

// The second row fails the statement: the first one has reached the caller by then, so rows are handed
// over while the statement is still reading, never held until it ends.
TEST_F(SessionTest, AQueryHandsEachRowOverBeforeReadingTheNext) {
    auto session = login();
    SeenRows rows;
    try {
        // N = 1 gives 1 / (2 - 1) = 1, a good row; N = 2 gives 1 / (2 - 2), a division by zero
        // that arises only when the second row is worked out.
        session.execute("SELECT 1 / (2 - N) X FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 N FROM DUAL)", {},
                        rows);
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01476") << error.what();
    }
    // The columns come before the first row, and what was handed over stays with the caller
    // although the statement failed.
    EXPECT_EQ(rows.seen, (std::vector<std::string>{"columns X", "row of 1"}));
}

TEST_F(SessionTest, AStatementWithoutRowsHandsNoneAndSaysWhatItChanged) {
    auto session = login();
    session.execute(kSetRole);
    SeenRows rows;
    // With a row sink, execute returns the number of rows changed: the two SELECT branches insert
    // one row each, so 2.
    EXPECT_EQ(session.execute("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 1, 1 FROM DUAL UNION ALL "
                              "SELECT 1, 2 FROM DUAL",
                              {}, rows),
              2);
    // Not even columns() is called for an insert; that call alone would have left an entry here.
    EXPECT_TRUE(rows.seen.empty());
}

TEST_F(SessionTest, AnExplicitTransactionKeepsOrDropsItsRowsTogether) {
    auto session = login();
    session.execute(kSetRole);
    const std::string insert = "INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 5 , :DADOS )";
    const std::string count = "SELECT COUNT(*) N FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 5";
    session.startTransaction();
    session.execute(insert, {{"DADOS", std::int64_t{1}}});
    session.rollback();
    // The staging table belongs to one session but still follows its transactions: the row
    // inserted before the rollback is gone.
    EXPECT_EQ(session.execute(count).rows[0][0], Value(std::int64_t{0}));
    session.startTransaction();
    session.execute(insert, {{"DADOS", std::int64_t{1}}});
    session.execute(insert, {{"DADOS", std::int64_t{2}}});
    session.commit();
    // Exactly 2: a result of 3 would mean that the rolled-back row had come back with the commit.
    EXPECT_EQ(session.execute(count).rows[0][0], Value(std::int64_t{2}));
}

TEST_F(SessionTest, SysdateIsTheMachineClockPlusTheServerOffset) {
    // Stores an offset of 10,800 seconds, three hours, through a temporary that is gone before the
    // session opens.
    Database(path_).setClockOffsetSeconds(3 * 3600);
    auto session = login();
    const auto result = session.execute("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_EQ(result.columns.size(), 1u);
    // A quoted alias keeps its mixed case instead of being folded to upper case.
    EXPECT_EQ(result.columns[0].name, "Data");
    EXPECT_EQ(result.columns[0].type.kind, ColumnKind::DateTime);
    const double server = std::get<DateTime>(result.rows[0][0]).days;

    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // The comparison uses local time, as SYSDATE follows the local clock and not UTC. The tm
    // fields count years from 1900 and months from 0, hence the two additions.
    std::tm local{};
    localtime_r(&now, &local);
    const double machine = DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                               local.tm_hour, local.tm_min, local.tm_sec)
                               .days;
    // Both values are in days, so the difference times 24 is in hours. The tolerance of 1/60 hour,
    // one minute, covers the time that passes between the two clock readings.
    EXPECT_NEAR((server - machine) * 24.0, 3.0, 1.0 / 60.0);
}

// A date typed without year or month takes them from the database's current date, offset included,
// as does the century of a two-digit year: 400 days ahead is another year and another month.
TEST_F(SessionTest, DateTextWithoutYearOrMonthTakesThemFromSysdate) {
    // A year takes 365 or 366 of the 400 days and leaves 35 or 34, more than the longest month.
    // Year and month therefore differ from the machine's on whatever day the test runs.
    Database(path_).setClockOffsetSeconds(400LL * 24 * 3600);
    auto session = login();
    const auto result = session.execute(
        "SELECT TO_CHAR(SYSDATE, 'YYYY-MM') S, TO_CHAR(TO_DATE('15', 'DD'), 'YYYY-MM-DD') D, "
        "TO_CHAR(TO_DATE('15/12', 'DD/MM'), 'YYYY') Y FROM DUAL");
    ASSERT_EQ(result.rows.size(), 1u);
    // The expected values are built from the database's own month and not the machine's: "2030-05"
    // would give "2030-05-15" and the year "2030".
    const std::string sysdateMonth = std::get<std::string>(result.rows[0][0]);
    EXPECT_EQ(result.rows[0][1], Value(sysdateMonth + "-15"));
    EXPECT_EQ(result.rows[0][2], Value(sysdateMonth.substr(0, 4)));
    // The same conversion in a statement that does not mention SYSDATE: the missing parts still
    // come from the offset clock.
    EXPECT_EQ(session.execute("SELECT TO_CHAR(TO_DATE('15', 'DD'), 'YYYY-MM-DD') D FROM DUAL").rows[0][0],
              Value(sysdateMonth + "-15"));
}

TEST_F(SessionTest, ParametersBindByNameWithoutRegardToCase) {
    auto session = login();
    // One parameter in three spellings, which a single value has to fill at every place.
    const std::string statement = "SELECT NVL(:valor, 'vazio') V, :Valor || :VALOR W FROM DUAL";
    const auto empty = session.execute(statement, {{"VALOR", std::string()}});
    // An empty string counts as null, as in Oracle: NVL falls back to 'vazio', and joining two
    // nulls gives null.
    EXPECT_EQ(empty.rows[0][0], Value(std::string("vazio")));
    EXPECT_EQ(empty.rows[0][1], Value(Null{}));
    const auto text = session.execute(statement, {{":valor", std::string("ab")}});
    EXPECT_EQ(text.rows[0][0], Value(std::string("ab")));
    EXPECT_EQ(text.rows[0][1], Value(std::string("abab")));
    // The three spellings are reported once, in upper case.
    EXPECT_EQ(session.parameterNames(statement), std::vector<std::string>{"VALOR"});

    // Names must match both ways: a parameter without a value and a value without a parameter are
    // refused, each with its own code.
    EXPECT_EQ(std::get<0>(failure(session, statement)), "ORA-01008");
    EXPECT_EQ(
        std::get<0>(failure(session, statement, {{"VALOR", std::int64_t{1}}, {"OUTRO", std::int64_t{2}}})),
        "ORA-01036");
}

// One session runs each text with a date, then with a number, then with the date again: a parameter
// bound as a date is a date wherever it stands, and a number bound to the same text stays a number.
TEST_F(SessionTest, AParameterBoundAsADateIsADate) {
    struct Row {
        const char* name;
        const char* statement;
        Value withDate;
        std::optional<Value> withNumber;  // none where the test holds nothing about it
    };
    const DateTime december3 = DateTime::fromParts(2026, 12, 3);
    // A date plus 1 is the next day, 4 December, while 46359 plus 1 is 46360. TO_CHAR refuses the
    // number because a date model cannot format it, and that error is the expected result.
    const Row rows[] = {
        {"Selected", "SELECT :D X FROM DUAL", december3, std::nullopt},
        {"Concatenated", "SELECT :D || '' X FROM DUAL", std::string("03-DEC-26"), std::string("46359")},
        {"ToCharWithADateModel", "SELECT TO_CHAR(:D, 'DD/MM/YYYY') X FROM DUAL", std::string("03/12/2026"),
         std::string("error ORA-01481")},
        {"PlusADay", "SELECT :D + 1 X FROM DUAL", DateTime::fromParts(2026, 12, 4), std::int64_t{46360}},
    };
    auto session = login();
    // Turns an error into a text value such as "error ORA-01481", so a row of the table can expect
    // a failure in the same way as a result.
    const auto run = [&](const char* statement, Value value) -> Value {
        try {
            return session.execute(statement, {{"D", std::move(value)}}).rows.at(0).at(0);
        } catch (const DatabaseError& error) {
            return "error " + error.code();
        }
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run(row.statement, december3), row.withDate);
        // Runs even where the row expects nothing of it, so the last run always follows a number.
        // With the same text run each time, a type remembered from the number would show up there.
        const Value number = run(row.statement, std::int64_t{46359});
        if (row.withNumber) {
            EXPECT_EQ(number, *row.withNumber);
        }
        EXPECT_EQ(run(row.statement, december3), row.withDate);
    }
}

// The session keeps a bounded number of prepared statements: one it dropped runs again.
TEST_F(SessionTest, StatementsBeyondThePreparedCapacityStillRun) {
    auto session = login();
    // Each n makes a different statement text, so every new number needs a prepared statement of
    // its own.
    const auto select = [&](std::size_t n) {
        return session.execute("SELECT " + std::to_string(n) + " N FROM DUAL").rows.at(0).at(0);
    };
    // Goes ten past the limit, taken from the constant, so statements are dropped whatever the
    // capacity is set to. ASSERT stops at the first failure instead of repeating it for each
    // number.
    for (std::size_t n = 0; n < Session::kPreparedCapacity + 10; ++n)
        ASSERT_EQ(select(n), Value(static_cast<std::int64_t>(n)));
    // The first text prepared, run again after more new ones than the session can keep.
    EXPECT_EQ(select(0), Value(std::int64_t{0}));
}

TEST_F(SessionTest, CompanyAndLanguageSettingsAreSessionState) {
    auto session = login();
    session.execute(kSetRole);
    // Compares a date with text, so the text is converted using the session's date format. The
    // default format cannot read '15/12/2000' and finds no valid month in it.
    const std::string compare = "SELECT 1 FROM DUAL WHERE SYSDATE > '15/12/2000'";
    EXPECT_EQ(std::get<0>(failure(session, compare)), "ORA-01843");

    session.execute("BEGIN QUIRA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(session.state().nls.dateFormat, "DD/MM/YYYY");
    // Exactly the text that failed before: the new format has to apply to a statement the session
    // has already seen.
    EXPECT_EQ(session.execute(compare).rows.size(), 1u);

    // Before a company is set the function returns null, not zero and not an error.
    EXPECT_EQ(session.execute("SELECT QUIRA.PKG_QUIRA.GET_EMPRESA FROM DUAL").rows[0][0], Value(Null{}));
    session.execute("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;", {{"empresa", 7.0}});
    EXPECT_EQ(session.state().company, 7.0);
    const auto company = session.execute("SELECT QUIRA.PKG_QUIRA.GET_EMPRESA E FROM DUAL");
    EXPECT_EQ(std::get<double>(company.rows[0][0]), 7.0);

    // Opened after the first session set company 7, on the same file. Getting null here shows that
    // the setting lives in the session and is not stored in the database.
    auto other = login();
    other.execute(kSetRole);
    EXPECT_EQ(other.execute("SELECT QUIRA.PKG_QUIRA.GET_EMPRESA FROM DUAL").rows[0][0], Value(Null{}));
}

}  // namespace
}  // namespace plantdb
