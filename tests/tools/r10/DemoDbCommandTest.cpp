// r10 demo-db run as a program: arguments are judged before anything is written, a failed or interrupted run
// leaves nothing behind, and a file is replaced only by a complete one, never while another program holds it
// and never with the old file's journal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <string>

#include "plantdb/ChecksumVfs.h"
#include "tests/support/RowNames.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::runProgram;

// Runs r10 demo-db as a child process in a temporary folder and judges it by exit code, message
// and what the folder holds afterwards. The r10() helper puts --out with demo.db first and then
// the test's own words, with %DIR% filled in. The table's rows must leave the folder's listing as
// it was, while the two single tests go on to a successful run and check the file it made. Exit
// code 2 goes with a refused argument or an existing target, 1 with a password file or output path
// that cannot be used.
struct DemoCase {
    const char* name;
    QStringList arguments;  // after --out %DIR%/demo.db; %DIR% stands for the case's folder
    int exitCode;
    const char* standardError;  // a part of it, with %DIR% for the folder
};

void PrintTo(const DemoCase& row, std::ostream* out) {
    *out << row.name;
}

// A folder of its own for each run, with the files the cases name and the passwords in the environment.
class DemoDbFolder : public testing::Test {
protected:
    void SetUp() override {
        write(QStringLiteral("empty.txt"), "");
        write(QStringLiteral("quote.txt"), "role\"password\n");
        ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder")));
        environment_.insert(QStringLiteral("R10_DB_PASSWORD"), QStringLiteral("demo-password"));
        environment_.insert(QStringLiteral("R10_ROLE_PASSWORD"), QStringLiteral("role-password"));
    }

    // A failed ASSERT_TRUE leaves only this function, not the calling test. The file is closed on
    // return, so the child sees all its bytes.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString inFolder(QString text) const { return text.replace(QStringLiteral("%DIR%"), folder_.path()); }

    // Hidden entries are listed so that a leftover temporary file with a leading dot counts too.
    // QDir sorts by name by default, which lets the lists be compared in order.
    QStringList entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The OutIsAFolder row adds a second --out after this one, and its expected message names that
    // later path.
    ProgramRun r10(const QStringList& arguments) const {
        QStringList words{QStringLiteral("demo-db"), QStringLiteral("--out"),
                          folder_.filePath(QStringLiteral("demo.db"))};
        for (const QString& word : arguments)
            words << inFolder(word);
        return runProgram(QStringLiteral(R10_BINARY), words, environment_);
    }

    // The folder's entries on one line, as a failure shows them.
    std::string listing() const { return entries().join(QStringLiteral(" ")).toStdString(); }

    QString demo() const { return folder_.filePath(QStringLiteral("demo.db")); }

    QTemporaryDir folder_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

class DemoDbCommandTest : public DemoDbFolder, public testing::WithParamInterface<DemoCase> {};

TEST_P(DemoDbCommandTest, RefusesBeforeWritingAnything) {
    const DemoCase& row = GetParam();
    // Taken after SetUp, so it already holds empty.txt and folder.
    const QStringList before = entries();
    const ProgramRun run = r10(row.arguments);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(inFolder(QString::fromUtf8(row.standardError))))
        << run.standardError.toStdString();
    // Equal listings mean that neither demo.db nor a temporary file appeared.
    EXPECT_EQ(entries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, DemoDbCommandTest,
    testing::Values(
        DemoCase{"SizeZero",
                 {QStringLiteral("--size"), QStringLiteral("0")},
                 2,
                 "r10: demo data: 0 readings are too few"},
        DemoCase{
            "SizeTooSmall", {QStringLiteral("--size"), QStringLiteral("399")}, 2, "399 readings are too few"},
        DemoCase{"SizeOdd", {QStringLiteral("--size"), QStringLiteral("401")}, 2, "the number must be even"},
        DemoCase{
            "SizeNegative", {QStringLiteral("--size"), QStringLiteral("-5")}, 2, "-5 readings are too few"},
        DemoCase{"UserEmpty",
                 {QStringLiteral("--user"), QString()},
                 2,
                 "the user name must have 1 to 30 characters"},
        DemoCase{"SeedNegative",
                 {QStringLiteral("--seed"), QStringLiteral("-1")},
                 2,
                 "--seed needs a whole number: -1"},
        DemoCase{"PasswordFileEmpty",
                 {QStringLiteral("--password-file"), QStringLiteral("%DIR%/empty.txt")},
                 1,
                 "r10: cannot read the password file %DIR%/empty.txt: the file is empty"},
        DemoCase{"RolePasswordNoRoleStatementCanCarry",
                 {QStringLiteral("--role-password-file"), QStringLiteral("%DIR%/quote.txt")},
                 2,
                 "r10: the role password contains a double quote, which the role statement cannot carry; "
                 "choose another role password"},
        DemoCase{"OutIsAFolder",
                 {QStringLiteral("--force"), QStringLiteral("--out"), QStringLiteral("%DIR%/folder")},
                 1,
                 "r10: %DIR%/folder is a directory, not a database file"}),
    r10::test::RowName());

TEST_F(DemoDbCommandTest, WritesAnOwnerOnlyFileAndNeverOverwritesWithoutForce) {
    const QString demo = folder_.filePath(QStringLiteral("demo.db"));
    const ProgramRun made = r10({});
    ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    EXPECT_EQ(std::filesystem::status(demo.toStdString()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("demo.db"), QStringLiteral("empty.txt"),
                                      QStringLiteral("folder"), QStringLiteral("quote.txt")}));

    const ProgramRun again = r10({});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.standardError.contains(demo + QStringLiteral(" exists; use --force to replace it")))
        << again.standardError.toStdString();
}

TEST_F(DemoDbCommandTest, ForceReplacesAFileOnlyWithACompleteOne) {
    write(QStringLiteral("demo.db"), "kept");
    const QString demo = folder_.filePath(QStringLiteral("demo.db"));
    EXPECT_EQ(r10({QStringLiteral("--force"), QStringLiteral("--size"), QStringLiteral("0")}).exitCode, 2);
    QFile kept(demo);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    kept.close();

    const ProgramRun replaced = r10({QStringLiteral("--force")});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.standardError.toStdString();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.read(16), QByteArray("SQLite format 3\0", 16));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("demo.db"), QStringLiteral("empty.txt"),
                                      QStringLiteral("folder"), QStringLiteral("quote.txt")}));
}

// A connection of this test process to a database, standing for another program of the plant that has it
// open (through the plant database's VFS, as they all do, so that what it writes keeps its checksums).
class Connection {
public:
    explicit Connection(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE,
                            plantdb::sqlite::checksumVfsName()) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs statements; an error fails the test.
    void run(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }

    // The first column of the first row, as text.
    std::string text(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            value = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

struct CrashCase {
    const char* name;
    std::string statements;  // what the writer did before it was killed
    const char* left;        // a side file the writer leaves beside the database
    bool deleted;            // the database is deleted after the crash, its side files left, and made again
};

void PrintTo(const CrashCase& row, std::ostream* out) {
    *out << row.name;
}

class DemoDbCrashedTest : public DemoDbFolder, public testing::WithParamInterface<CrashCase> {
protected:
    // A writer that dies as one killed with kill -9 does, leaving what it wrote beside the database.
    void dieWhileWriting() {
        const pid_t writer = fork();
        if (writer == 0) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(demo().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                            plantdb::sqlite::checksumVfsName());
            sqlite3_exec(db, GetParam().statements.c_str(), nullptr, nullptr, nullptr);
            ::kill(::getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
};

TEST_P(DemoDbCrashedTest, NewDatabaseTakesNoJournalOfTheOldOne) {
    ASSERT_EQ(r10({QStringLiteral("--seed"), QStringLiteral("1")}).exitCode, 0);
    dieWhileWriting();
    ASSERT_TRUE(QFile::exists(demo() + QString::fromUtf8(GetParam().left)));
    QStringList again{QStringLiteral("--seed"), QStringLiteral("2"), QStringLiteral("--user"),
                      QStringLiteral("novo")};
    if (GetParam().deleted)
        ASSERT_TRUE(QFile::remove(demo()));
    else
        again << QStringLiteral("--force");

    const ProgramRun replaced = r10(again);
    ASSERT_EQ(replaced.exitCode, 0) << replaced.standardError.toStdString();
    EXPECT_EQ(listing(), "demo.db empty.txt folder quote.txt");
    Connection opened(demo());
    EXPECT_EQ(opened.text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(opened.text("SELECT group_concat(name) FROM plantdb_login"), "NOVO");
}

// Many pages written in one go, more than the writer keeps in memory.
const std::string kManyPages =
    "CREATE TABLE scratch (filler);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
    " INSERT INTO scratch SELECT randomblob(600) FROM n;";
// A database kept in the rollback journal, as files made by earlier versions are.
const std::string kInATransaction =
    "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2; BEGIN; UPDATE plantdb_login SET iterations = "
    "iterations + 1;" +
    kManyPages;

INSTANTIATE_TEST_SUITE_P(
    Writers, DemoDbCrashedTest,
    testing::Values(
        // The small cache makes the writer put changed pages into the file before it commits: a hot journal.
        CrashCase{"InATransaction", kInATransaction, "-journal", false},
        // Committed to the log, not yet copied into the file.
        CrashCase{"AfterCommittingToTheLog", "PRAGMA journal_mode = WAL;" + kManyPages, "-wal", false},
        // Someone deletes the database a writer left with a hot journal, and makes it again.
        CrashCase{"DeletedAfterACrash", kInATransaction, "-journal", true}),
    r10::test::RowName());

struct HolderCase {
    const char* name;
    const char* statements;  // what the other program has done and not yet finished
};

void PrintTo(const HolderCase& row, std::ostream* out) {
    *out << row.name;
}

class DemoDbHeldTest : public DemoDbFolder, public testing::WithParamInterface<HolderCase> {
protected:
    // The bytes of the database, read by another program: closing a descriptor of the file in this process
    // would drop the locks the test's connection holds.
    QByteArray snapshot() {
        const QString copy = copies_.filePath(QString::number(++copied_));
        EXPECT_EQ(runProgram(QStringLiteral("/bin/cp"), {demo(), copy}).exitCode, 0);
        QFile file(copy);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir copies_;
    int copied_ = 0;
};

TEST_P(DemoDbHeldTest, ForceRefusesAFileAnotherProgramHolds) {
    ASSERT_EQ(r10({}).exitCode, 0);
    Connection other(demo());
    other.run(GetParam().statements);
    const std::string before = listing();
    const QByteArray old = snapshot();

    const ProgramRun refused = r10({QStringLiteral("--force")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.standardError.contains(demo() +
                                               QStringLiteral(" is in use by another program; not replaced")))
        << refused.standardError.toStdString();
    EXPECT_EQ(listing(), before);
    EXPECT_TRUE(snapshot() == old);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, DemoDbHeldTest,
    testing::Values(HolderCase{"ReadingInATransaction", "BEGIN; SELECT count(*) FROM plantdb_login;"},
                    HolderCase{"WritingInATransaction", "BEGIN IMMEDIATE; DELETE FROM plantdb_setting;"},
                    HolderCase{"OpenInWalMode",
                               "PRAGMA journal_mode = WAL; SELECT count(*) FROM plantdb_login;"}),
    r10::test::RowName());

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& row, std::ostream* out) {
    *out << row.name;
}

class DemoDbInterruptedTest : public DemoDbFolder, public testing::WithParamInterface<SignalCase> {};

TEST_P(DemoDbInterruptedTest, LeavesNothingBehind) {
    const std::string before = listing();
    QProcess run;
    run.setProcessEnvironment(environment_);
    run.start(QStringLiteral(R10_BINARY), {QStringLiteral("demo-db"), QStringLiteral("--size"),
                                           QStringLiteral("200000"), QStringLiteral("--out"), demo()});
    ASSERT_TRUE(run.waitForStarted());
    // Interrupted once the data goes in: the new file and its journal are both there.
    while (run.state() == QProcess::Running &&
           QDir(folder_.path()).entryList({QStringLiteral("*.partial-*")}, QDir::Files).isEmpty())
        QThread::msleep(5);
    ASSERT_EQ(run.state(), QProcess::Running) << "the run ended before it could be interrupted";
    ::kill(static_cast<pid_t>(run.processId()), GetParam().signal);
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(run.exitCode(), GetParam().signal);
    EXPECT_EQ(listing(), before);
}

INSTANTIATE_TEST_SUITE_P(Signals, DemoDbInterruptedTest,
                         testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM},
                                         SignalCase{"HangUp", SIGHUP}),
                         r10::test::RowName());

// A disk that fills up while the database is written: the file size limit makes every write past it fail
// as a full disk does (the shell ignores the signal the limit would send, so the writes fail instead).
TEST_F(DemoDbCommandTest, AFullDiskLeavesNothingBehind) {
    const std::string before = listing();
    const ProgramRun full =
        runProgram(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 2048; exec \"$0\" \"$@\""),
                    QStringLiteral(R10_BINARY), QStringLiteral("demo-db"), QStringLiteral("--size"),
                    QStringLiteral("200000"), QStringLiteral("--out"), demo()},
                   environment_);
    EXPECT_EQ(full.exitCode, 1) << full.standardError.toStdString();
    EXPECT_EQ(listing(), before);
}

}  // namespace
