// r10 demo-db run as a program: arguments are judged before anything is written, a failed run leaves nothing
// behind, and a file is replaced only by a complete one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "tests/support/RowNames.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::runProgram;

struct DemoCase {
    const char* name;
    QStringList arguments;  // after --out %DIR%/demo.db; %DIR% stands for the case's folder
    int exitCode;
    const char* standardError;  // a part of it, with %DIR% for the folder
};

void PrintTo(const DemoCase& row, std::ostream* out) {
    *out << row.name;
}

class DemoDbCommandTest : public testing::TestWithParam<DemoCase> {
protected:
    void SetUp() override {
        write(QStringLiteral("empty.txt"), "");
        write(QStringLiteral("quote.txt"), "role\"password\n");
        ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder")));
        environment_.insert(QStringLiteral("R10_DB_PASSWORD"), QStringLiteral("demo-password"));
        environment_.insert(QStringLiteral("R10_ROLE_PASSWORD"), QStringLiteral("role-password"));
    }

    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString inFolder(QString text) const { return text.replace(QStringLiteral("%DIR%"), folder_.path()); }

    QStringList entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    ProgramRun r10(const QStringList& arguments) const {
        QStringList words{QStringLiteral("demo-db"), QStringLiteral("--out"),
                          folder_.filePath(QStringLiteral("demo.db"))};
        for (const QString& word : arguments)
            words << inFolder(word);
        return runProgram(QStringLiteral(R10_BINARY), words, environment_);
    }

    QTemporaryDir folder_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

TEST_P(DemoDbCommandTest, RefusesBeforeWritingAnything) {
    const DemoCase& row = GetParam();
    const QStringList before = entries();
    const ProgramRun run = r10(row.arguments);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(inFolder(QString::fromUtf8(row.standardError))))
        << run.standardError.toStdString();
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

}  // namespace
