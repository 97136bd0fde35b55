// r10 sql run as a program on the hand-made plant database: what it says about files it cannot read,
// databases it cannot open and statements that fail, with the exit status and the usage text only for usage
// errors.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "tests/support/PlantFixture.h"
#include "tests/support/RowNames.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::runProgram;

// One run of r10 sql and what must come of it. The texts are parts, not whole streams, so a row
// pins down only what it names. The script's own text is written as it stands: %DIR% is replaced
// in the arguments and in the expected standard error, not in the script nor in the expected
// standard output.
struct SqlCase {
    const char* name;
    QStringList arguments;  // after the database and the user; %DIR% stands for the case's folder
    const char* script;     // written to %DIR%/script.sql; none when null
    int exitCode;
    const char* standardError;   // a part of it, with %DIR% for the folder
    const char* standardOutput;  // a part of it
};

// googletest finds this overload by argument-dependent lookup and prints a row by its name;
// without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const SqlCase& row, std::ostream* out) {
    *out << row.name;
}

// One plant database serves a whole suite, while the folder and the environment are made afresh
// for each test, so files written by one case never reach another. The rows of the table and the
// TEST_F tests count as two suites to googletest, and each builds its own plant. GetParam() may be
// called only in the TEST_P body, as the TEST_F tests have no row.
class SqlCommandTest : public testing::TestWithParam<SqlCase> {
protected:
    // Tests of a suite see the same database, so a script that changed rows here would change what
    // later tests read; the scripts below only select.
    static void SetUpTestSuite() { plant_ = std::make_unique<r10::test::PlantFixture>(); }
    static void TearDownTestSuite() { plant_.reset(); }

    // The folder holds an empty file, a text file, a folder and the case's script.
    void SetUp() override {
        // This file plays two parts: a password file that holds nothing, and a database that holds
        // no plant schema, as SQLite takes a file of no bytes for an empty database.
        write(QStringLiteral("empty.txt"), "");
        write(QStringLiteral("text.txt"), "not a database\n");
        // The plant's password in a file others may read (the umask's 0644), and a password that is no
        // UTF-8 text.
        write(QStringLiteral("open-password.txt"), QByteArray::fromStdString(plant_->password()) + '\n');
        // Set outright because the expected warning quotes mode 0644: under a umask of 077 the new
        // file would be 0600, and there would be nothing to warn about.
        QFile::setPermissions(folder_.filePath(QStringLiteral("open-password.txt")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // 0xE9 opens a three-byte UTF-8 sequence, but 0xFF can never be part of one, so the text
        // cannot be decoded.
        write(QStringLiteral("latin1-password.txt"), "abc\xE9\xFF\n");
        ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder")));
        // Both passwords are set for every run, so a row that names no password file can still log
        // in. The rows that do name one expect that file's own error, which shows that the file is
        // used rather than the variable.
        environment_.insert(QStringLiteral("R10_DB_PASSWORD"), QString::fromStdString(plant_->password()));
        environment_.insert(QStringLiteral("R10_ROLE_PASSWORD"),
                            QString::fromStdString(plant_->rolePassword()));
    }

    // The return type must stay void, as ASSERT_TRUE leaves the function with a bare return. The
    // file is flushed and closed when it goes out of scope, so its bytes are on disk before the
    // program starts.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The text is taken by value because replace() changes it in place. Every %DIR% is replaced,
    // as the password warning names its path twice.
    QString inFolder(QString text) const { return text.replace(QStringLiteral("%DIR%"), folder_.path()); }

    // The case's words follow the fixed ones, so a row can name --db again: DatabaseIsMissing runs
    // with the plant's path first and %DIR%/none.db second, and expects the error to name the
    // second. The script comes last in each row's words.
    ProgramRun r10(const QStringList& arguments) const {
        QStringList words{QStringLiteral("sql"), QStringLiteral("--db"),
                          QString::fromStdString(plant_->path()), QStringLiteral("--user"),
                          QStringLiteral("TESTE")};
        for (const QString& word : arguments)
            words << inFolder(word);
        return runProgram(QStringLiteral(R10_BINARY), words, environment_);
    }

    static std::unique_ptr<r10::test::PlantFixture> plant_;
    QTemporaryDir folder_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

// Empty until SetUpTestSuite runs, so the plant must not be used while a table row is being built.
std::unique_ptr<r10::test::PlantFixture> SqlCommandTest::plant_;

TEST_P(SqlCommandTest, SaysWhatWentWrongWithItsExitStatus) {
    const SqlCase& row = GetParam();
    // Null means that no script file is made, for rows that name a device, a folder or a missing
    // file. A script with no text is still written, and gives an empty file.
    if (row.script != nullptr)
        write(QStringLiteral("script.sql"), row.script);
    const ProgramRun run = r10(row.arguments);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.standardError.toStdString();
    // The position in an error is line:column, both counted from 1. In VariableNotBound the
    // comment and its space take 12 characters, so the statement starts at 1:13. A missing table
    // is placed at its own name instead: two spaces, FROM and a space put QUIRA_PEC at 2:8.
    EXPECT_TRUE(run.standardError.contains(inFolder(QString::fromUtf8(row.standardError))))
        << run.standardError.toStdString();
    // Checked for failing rows as well, since output printed before the error must survive it. In
    // RowsReadBeforeAnError, N = 1 gives 1 / (2 - 1) = 1, which is printed, and then N = 2 divides
    // by zero.
    EXPECT_TRUE(run.standardOutput.contains(QString::fromUtf8(row.standardOutput)))
        << run.standardOutput.toStdString();
    // Tested in both directions: the usage text must be there with status 2 and must be absent
    // with any other, so a failed statement or an unreadable file never brings it up.
    EXPECT_EQ(run.standardError.contains(QStringLiteral("usage:")), row.exitCode == 2)
        << run.standardError.toStdString();
}

const QString kScript = QStringLiteral("%DIR%/script.sql");

// A statement just over the most r10 sql reads of one, after one that runs.
const std::string kOverlongScript =
    "SELECT 1 X FROM DUAL;\n\n  SELECT '" + std::string(std::size_t{1} << 20, 'a') + "' X FROM DUAL;\n";

// googletest builds these rows when it is initialised, after the file's constants exist. A row
// keeps only a pointer to its script, so kOverlongScript has to be a named constant; the buffer of
// a temporary string would be gone before the test ran. Its second statement holds 1,048,576
// letters besides the SELECT and the quotes, which puts it just past 1024 KiB, and it starts at
// 3:3, after a blank line and two spaces.
INSTANTIATE_TEST_SUITE_P(
    Runs, SqlCommandTest,
    testing::Values(
        SqlCase{"Query", {kScript}, "SELECT 1 X FROM DUAL;\n", 0, "", "X\n1\n"},
        SqlCase{"ScriptWithByteOrderMark", {kScript}, "\xEF\xBB\xBFSELECT 1 X FROM DUAL;\n", 0, "", "X\n1\n"},
        SqlCase{"PasswordFileOthersCanRead",
                {QStringLiteral("--password-file"), QStringLiteral("%DIR%/open-password.txt"), kScript},
                "SELECT 1 X FROM DUAL;\n",
                0,
                "r10: warning: the password file %DIR%/open-password.txt can be read by other users (mode "
                "0644); it holds a password: chmod 600 %DIR%/open-password.txt\n",
                "X\n1\n"},
        SqlCase{
            "PasswordFileThatNeverEnds",
            {QStringLiteral("--password-file"), QStringLiteral("/dev/zero"), kScript},
            "SELECT 1 X FROM DUAL;\n",
            1,
            "r10: cannot read the password file /dev/zero: it holds more than 64 KiB, more than a password "
            "file holds\n",
            ""},
        SqlCase{"PasswordThatIsNoUtf8Text",
                {QStringLiteral("--password-file"), QStringLiteral("%DIR%/latin1-password.txt"), kScript},
                "SELECT 1 X FROM DUAL;\n",
                1,
                "r10: the password in the file %DIR%/latin1-password.txt is not UTF-8 text\n",
                ""},
        SqlCase{"StatementLongerThanAnyScriptHolds",
                {kScript},
                kOverlongScript.c_str(),
                1,
                "%DIR%/script.sql:3:3: the statement is longer than 1024 KiB, the most r10 sql reads of one "
                "statement\n",
                "X\n1\n"},
        SqlCase{
            "ScriptThatNeverEnds",
            {QStringLiteral("/dev/zero")},
            nullptr,
            1,
            "/dev/zero:1:1: the statement is longer than 1024 KiB, the most r10 sql reads of one statement\n",
            ""},
        SqlCase{"ScriptIsAFolder",
                {QStringLiteral("%DIR%/folder")},
                nullptr,
                1,
                "r10: cannot read the script %DIR%/folder: it is a directory\n",
                ""},
        SqlCase{"ScriptIsMissing",
                {QStringLiteral("%DIR%/missing.sql")},
                nullptr,
                1,
                "r10: cannot read the script %DIR%/missing.sql: no such file\n",
                ""},
        SqlCase{"ScriptIsEmpty",
                {kScript},
                "",
                1,
                "r10: cannot read the script %DIR%/script.sql: the file is empty\n",
                ""},
        SqlCase{"PasswordFileIsMissing",
                {QStringLiteral("--password-file"), QStringLiteral("%DIR%/missing"), kScript},
                "SELECT 1 X FROM DUAL;",
                1,
                "r10: cannot read the password file %DIR%/missing: no such file\n",
                ""},
        SqlCase{"PasswordFileIsAFolder",
                {QStringLiteral("--password-file"), QStringLiteral("%DIR%/folder"), kScript},
                "SELECT 1 X FROM DUAL;",
                1,
                "r10: cannot read the password file %DIR%/folder: it is a directory\n",
                ""},
        SqlCase{"PasswordFileIsEmpty",
                {QStringLiteral("--password-file"), QStringLiteral("%DIR%/empty.txt"), kScript},
                "SELECT 1 X FROM DUAL;",
                1,
                "r10: cannot read the password file %DIR%/empty.txt: the file is empty\n",
                ""},
        SqlCase{"RolePasswordFileWithoutRole",
                {QStringLiteral("--role-password-file"), QStringLiteral("%DIR%/text.txt"), kScript},
                "SELECT 1 X FROM DUAL;",
                2,
                "r10: --role-password-file needs --role\n",
                ""},
        SqlCase{"DatabaseNotNamed",
                {QStringLiteral("--db"), QString(), kScript},
                "SELECT 1 X FROM DUAL;",
                1,
                "r10: ORA-12162: TNS:net service name is incorrectly specified (no database file named)\n",
                ""},
        SqlCase{
            "DatabaseIsMissing",
            {QStringLiteral("--db"), QStringLiteral("%DIR%/none.db"), kScript},
            "SELECT 1 X FROM DUAL;",
            1,
            "r10: ORA-12154: TNS:could not resolve the connect identifier specified (%DIR%/none.db: no such "
            "file)\n",
            ""},
        SqlCase{"DatabaseIsAFolder",
                {QStringLiteral("--db"), QStringLiteral("%DIR%/folder"), kScript},
                "SELECT 1 X FROM DUAL;",
                1,
                "r10: ORA-12154: TNS:could not resolve the connect identifier specified (%DIR%/folder: a "
                "directory, not a database file)\n",
                ""},
        SqlCase{"DatabaseIsAText",
                {QStringLiteral("--db"), QStringLiteral("%DIR%/text.txt"), kScript},
                "SELECT 1 X FROM DUAL;",
                1,
                "r10: ORA-01122: database file %DIR%/text.txt failed verification check (not a database "
                "file)\n",
                ""},
        SqlCase{"DatabaseWithoutThePlantSchema",
                {QStringLiteral("--db"), QStringLiteral("%DIR%/empty.txt"), kScript},
                "SELECT 1 X FROM DUAL;",
                1,
                "r10: ORA-01122: database file %DIR%/empty.txt failed verification check (no plant schema)\n",
                ""},
        SqlCase{"DivisionByZeroAtTheStatementsStart",
                {kScript},
                "SELECT 1 X FROM DUAL;\n\n  SELECT 1/0 X\n  FROM DUAL;\n",
                1,
                "%DIR%/script.sql:3:3: ORA-01476: ",
                "X\n1\n"},
        // The rows read before a statement fails are printed: rows go out as they are read.
        SqlCase{"RowsReadBeforeAnError",
                {kScript},
                "SELECT 1 / (2 - N) X\n  FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 N FROM DUAL);\n",
                1,
                "%DIR%/script.sql:1:1: ORA-01476: ",
                "X\n1\n"},
        SqlCase{"TableRowsReadBeforeAnError",
                {QStringLiteral("--format"), QStringLiteral("table"), kScript},
                "SELECT 1 / (2 - N) X\n  FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 N FROM DUAL);\n",
                1,
                "%DIR%/script.sql:1:1: ORA-01476: ",
                "X\n-\n1\n"},
        SqlCase{"VariableNotBound",
                {kScript},
                "/* first */ SELECT :P X FROM DUAL;\n",
                1,
                "%DIR%/script.sql:1:13: ORA-01008: not all variables bound (:P)\n",
                ""},
        SqlCase{"DayNotInTheMonth",
                {kScript},
                "-- 31 February\nSELECT TO_DATE('31/02/2026', 'DD/MM/YYYY') X FROM DUAL;\n",
                1,
                "%DIR%/script.sql:2:1: ORA-01839: ",
                ""},
        SqlCase{"PlantSchemaWithoutTheRole",
                {kScript},
                "SELECT SIGLA\n  FROM QUIRA_PEC.DESTINO_ABATE;\n",
                1,
                "%DIR%/script.sql:2:8: ORA-00942: table or view does not exist\nr10: the plant schemas need "
                "the role QUIRA_USER: --role enables it\n",
                ""},
        SqlCase{
            "DateParameterIsADate",
            {QStringLiteral("--param"), QStringLiteral("D:date=03/12/2026"), kScript},
            "SELECT :D X FROM DUAL;\nSELECT :D || '' X FROM DUAL;\nSELECT TO_CHAR(:D, 'DD/MM/YYYY') X FROM "
            "DUAL;\n",
            0,
            "",
            "X\n03/12/2026 00:00:00\n\nX\n03-DEC-26\n\nX\n03/12/2026\n"},
        SqlCase{"TableShowsATabAsTsvDoes",
                {QStringLiteral("--format"), QStringLiteral("table"), kScript},
                "SELECT 'a\tb' X FROM DUAL;\n",
                0,
                "",
                "a\\tb\n"}),
    r10::test::RowName());

// The counterpart of the row PlantSchemaWithoutTheRole: the Oracle error is the same, but this
// table is in no plant schema, so enabling the role would not help.
TEST_F(SqlCommandTest, AnUnknownTableGetsNoHintAboutTheRole) {
    write(QStringLiteral("script.sql"), "SELECT 1 FROM NO_SUCH_TABLE;\n");
    const ProgramRun run = r10({kScript});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("ORA-00942"))) << run.standardError.toStdString();
    EXPECT_FALSE(run.standardError.contains(QStringLiteral("--role"))) << run.standardError.toStdString();
}

TEST_F(SqlCommandTest, OpeningNeverCreatesTheFile) {
    write(QStringLiteral("script.sql"), "SELECT 1 X FROM DUAL;\n");
    // SQLite's plain open creates a missing file, so the exit status alone would not show that
    // nothing was left behind; the folder is looked at afterwards.
    EXPECT_EQ(r10({QStringLiteral("--db"), QStringLiteral("%DIR%/none.db"), kScript}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("%DIR%/none.db"))));
}

// Reads what the program has written to standard output until it holds expected; false when the program
// writes nothing more for a minute (so a program that waits for the whole script fails instead of hanging).
bool waitForOutput(QProcess& process, QByteArray& output, const QByteArray& expected) {
    // The text is tested before each wait, so output that has already come costs no waiting.
    // Pieces are added up because one result may arrive in several reads, such as "X\n" and then
    // "1\n". The wait also fails when the program ends early.
    while (!output.contains(expected)) {
        if (!process.waitForReadyRead(60000))
            return false;
        output += process.readAllStandardOutput();
    }
    return true;
}

// Each statement runs as soon as it is read: its result comes while the script is still being written, from
// standard input as from a file (here a named pipe) named as the script.
TEST_F(SqlCommandTest, RunsEachStatementAsTheScriptArrives) {
    const QString pipePath = folder_.filePath(QStringLiteral("script.fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipePath).constData(), 0600), 0);
    for (const QString& source : {QStringLiteral("-"), pipePath}) {
        SCOPED_TRACE(source.toStdString());
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.start(QStringLiteral(R10_BINARY),
                      {QStringLiteral("sql"), QStringLiteral("--db"), QString::fromStdString(plant_->path()),
                       QStringLiteral("--user"), QStringLiteral("TESTE"), source});
        const bool fromStandardInput = source == QStringLiteral("-");
        QFile pipe(pipePath);
        if (!fromStandardInput) {
            // Opening a named pipe for writing blocks until someone has it open for reading, so
            // the program must have been started first. Unbuffered sends each statement at once;
            // otherwise QFile would hold the first one back while waitForOutput waits for its
            // result.
            ASSERT_TRUE(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        }
        // Writing to the QProcess feeds the program's standard input. The cast gives both branches
        // a common type, as a QProcess and a QFile do not convert to each other.
        QIODevice& script = fromStandardInput ? static_cast<QIODevice&>(process) : pipe;
        script.write("SELECT 1 X FROM DUAL;\n");
        QByteArray output;
        // This has to come before the second write: the first result arriving while the script is
        // still open is what the test proves.
        EXPECT_TRUE(waitForOutput(process, output, "X\n1\n")) << output.toStdString();
        script.write("SELECT 2 Y FROM DUAL;\n");
        // Closing is what ends the script for the program; with the writing end left open it would
        // go on waiting for another statement, and waitForFinished would time out.
        if (fromStandardInput) {
            process.closeWriteChannel();
        } else {
            pipe.close();
        }
        ASSERT_TRUE(process.waitForFinished(60000));
        output += process.readAllStandardOutput();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // What waitForOutput read and the rest together make the whole output: each result is its
        // heading and its row, with one blank line between the two results.
        EXPECT_EQ(output, "X\n1\n\nY\n2\n");
    }
}

TEST_F(SqlCommandTest, AnUnreadableScriptSaysSo) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    write(QStringLiteral("script.sql"), "SELECT 1 X FROM DUAL;\n");
    // Mode 0200 takes away the owner's read permission only. The file can still be deleted with
    // the folder, as that depends on the folder's permissions.
    ASSERT_TRUE(QFile::setPermissions(inFolder(kScript), QFileDevice::WriteOwner));
    const ProgramRun run = r10({kScript});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains(
        inFolder(QStringLiteral("cannot read the script %DIR%/script.sql: permission denied"))))
        << run.standardError.toStdString();
}

}  // namespace
