// r10-host's command line: the login from a file or R10_LOGIN and never from an argument, the
// company as a number, and refusals that never repeat what might be a login.
#include <gtest/gtest.h>

#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/RowNames.h"
#include "tools/r10-host/HostCommandLine.h"

namespace r10::host {
namespace {

const QString defaultLibrary = QStringLiteral("/opt/r10/libr10ph.so");

class HostCommandLineTest : public testing::Test {
protected:
    // A login in the developer's own environment would satisfy the tests that expect a refusal;
    // clearing it again afterwards keeps one test's login from the next.
    void SetUp() override { qunsetenv(HostCommandLine::loginVariable); }
    void TearDown() override { qunsetenv(HostCommandLine::loginVariable); }

    // A second call in the same test overwrites the first file. The bytes are flushed when the
    // QFile goes at the return, so the file is complete before parse opens it.
    QString writeFile(const QByteArray& content) {
        const QString path = folder_.filePath(QStringLiteral("login.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Puts the program's name first, as in argv, so that the tests list only the real arguments.
    static HostOptions parse(QStringList arguments) {
        arguments.prepend(QStringLiteral("r10-host"));
        return HostCommandLine().parse(arguments, defaultLibrary);
    }

    // The usage error's message, or nothing when the line was accepted.
    static std::optional<std::string> refusal(const QStringList& arguments) {
        // Only a UsageError becomes a message. Another exception passes through and fails the
        // test.
        try {
            parse(arguments);
        } catch (const UsageError& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

private:
    QTemporaryDir folder_;
};

TEST_F(HostCommandLineTest, DefaultsWithTheLoginFromTheEnvironment) {
    qputenv(HostCommandLine::loginVariable, "SERVER NAME=plant\r\nUSER NAME=R10");
    const HostOptions options = parse({});
    EXPECT_FALSE(options.help);
    EXPECT_EQ(options.library, defaultLibrary);
    EXPECT_EQ(options.login, "SERVER NAME=plant\r\nUSER NAME=R10");
    EXPECT_EQ(options.company, std::nullopt);
    EXPECT_FALSE(options.modeless);
    EXPECT_FALSE(options.batch);
}

TEST_F(HostCommandLineTest, LoginFileIsTakenByteForByteAndBeforeTheEnvironment) {
    qputenv(HostCommandLine::loginVariable, "USER NAME=from-environment");
    // The byte E7 followed by "=" is not valid UTF-8, so decoding the file to a QString and back
    // would change it. The "=" inside the value and the last line end have to survive as well.
    const QByteArray text = "SERVER NAME=plant\r\nPASSWORD=s\xE7=\r\n";
    const HostOptions options =
        parse({QStringLiteral("--login"), writeFile(text), QStringLiteral("--library"),
               QStringLiteral("/tmp/other.so"), QStringLiteral("--company"), QStringLiteral("7"),
               QStringLiteral("--modeless"), QStringLiteral("--batch")});
    EXPECT_EQ(options.login, text);
    EXPECT_EQ(options.library, QStringLiteral("/tmp/other.so"));
    EXPECT_EQ(options.company, 7.0);
    EXPECT_TRUE(options.modeless);
    EXPECT_TRUE(options.batch);
}

// Notepad saves its files with a byte-order mark; it is not part of the first name.
TEST_F(HostCommandLineTest, LoginFileSavedWithAByteOrderMarkIsTheTextAfterIt) {
    const QString path = writeFile("\xEF\xBB\xBFSERVER NAME=plant\r\nUSER NAME=R10");
    EXPECT_EQ(parse({QStringLiteral("--login"), path}).login, "SERVER NAME=plant\r\nUSER NAME=R10");
}

// The login file holds a password: readable by others it still works, with a warning as ssh gives one.
TEST_F(HostCommandLineTest, LoginFileOthersCanReadIsUsedWithAWarning) {
    const QString path = writeFile("SERVER NAME=plant\r\nPASSWORD=s");
    // Set outright, so that the process's umask has no say in the mode: read and write for the
    // owner, read for group and others, which is the 0644 in the message.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    testing::internal::CaptureStderr();
    EXPECT_EQ(parse({QStringLiteral("--login"), path}).login, "SERVER NAME=plant\r\nPASSWORD=s");
    const std::string warned = testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("r10-host: warning: the login file " + path.toStdString() +
                          " can be read by other users (mode 0644); it holds a password: chmod 600"),
              std::string::npos)
        << warned;

    // The same file at mode 0600 must leave standard error empty, which shows that the warning
    // depends on the mode alone.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    testing::internal::CaptureStderr();
    parse({QStringLiteral("--login"), path});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The device reports no useful size and a read to its end would not return, so the limit has to
// hold for the bytes actually read.
TEST_F(HostCommandLineTest, RefusesALoginFileThatNeverEnds) {
    EXPECT_EQ(refusal({QStringLiteral("--login"), QStringLiteral("/dev/zero")}),
              "the login file /dev/zero holds more than 64 KiB, more than a login holds");
}

// SetUp has removed the login variable, so without --help this line would be refused for its
// missing login.
TEST_F(HostCommandLineTest, HelpReadsNothingElse) {
    EXPECT_TRUE(parse({QStringLiteral("--help")}).help);
}

// One text for --company and the number expected from it; an empty company means that the text is
// refused.
struct CompanyCase {
    const char* label;
    const char* text;
    std::optional<double> company;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the struct's
// raw bytes.
void PrintTo(const CompanyCase& row, std::ostream* out) {
    *out << row.label;
}

class HostCompany : public HostCommandLineTest, public testing::WithParamInterface<CompanyCase> {};

TEST_P(HostCompany, IsANumberInTheCNotation) {
    // With a login present, a refusal can only be about the company.
    qputenv(HostCommandLine::loginVariable, "USER NAME=R10");
    const QStringList arguments{QStringLiteral("--company"), QString::fromUtf8(GetParam().text)};
    if (GetParam().company) {
        EXPECT_EQ(parse(arguments).company, GetParam().company);
    } else {
        EXPECT_EQ(refusal(arguments), "--company: not a number: " + std::string(GetParam().text));
    }
}

// C's strtod would accept "inf" and "nan" and read "7x" as 7 with text left over, so these rows
// hold the parser to finite numbers that use up the whole text.
const CompanyCase companyCases[] = {
    {"Whole", "7", 7.0},       {"Fraction", "2.5", 2.5},    {"Negative", "-1", -1.0}, {"Zero", "0", 0.0},
    {"Letters", "abc", {}},    {"DecimalComma", "2,5", {}}, {"Empty", "", {}},        {"Infinite", "inf", {}},
    {"NotANumber", "nan", {}}, {"TrailingText", "7x", {}},
};

INSTANTIATE_TEST_SUITE_P(Numbers, HostCompany, testing::ValuesIn(companyCases), r10::test::RowName());

TEST_F(HostCommandLineTest, RefusesAMissingLogin) {
    const std::optional<std::string> expected =
        "no login: name a file with --login FILE or set the variable R10_LOGIN";
    EXPECT_EQ(refusal({}), expected);
    // An empty variable gets the same message as one that is not set.
    qputenv(HostCommandLine::loginVariable, "");
    EXPECT_EQ(refusal({}), expected);
}

TEST_F(HostCommandLineTest, RefusesALoginFileItCannotRead) {
    const auto error = refusal({QStringLiteral("--login"), QStringLiteral("/no/such/login.txt")});
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_NE(error, std::nullopt);
    // Tests only the start of the message: the reason after the colon is left open, as its wording
    // may vary.
    EXPECT_EQ(error->rfind("cannot read the login file /no/such/login.txt: ", 0), 0U) << *error;
    EXPECT_NE(refusal({QStringLiteral("--login"), QString()}), std::nullopt);
}

// The plug-in reads the text up to its first zero byte: the rest would be lost without a word.
TEST_F(HostCommandLineTest, RefusesAZeroByteInTheLogin) {
    // The length is given because the constructor would otherwise stop at the zero byte: 3
    // characters, the zero, then 10 more make 14. The message counts from one, so offset 3 is byte
    // 4.
    const QString file = writeFile(QByteArray("A=1\0PASSWORD=x", 14));
    EXPECT_EQ(refusal({QStringLiteral("--login"), file}),
              "the login file " + file.toStdString() + " holds a zero byte at byte 4");
}

TEST_F(HostCommandLineTest, RefusesArgumentsWithoutRepeatingThem) {
    qputenv(HostCommandLine::loginVariable, "USER NAME=R10");
    // A login typed as a bare argument by mistake: the refusal must not put its password on the
    // screen or in a log.
    const auto error = refusal({QStringLiteral("PASSWORD=hunter2")});
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->find("hunter2"), std::string::npos) << *error;
    EXPECT_NE(refusal({QStringLiteral("--no-such-option")}), std::nullopt);
}

}  // namespace
}  // namespace r10::host
