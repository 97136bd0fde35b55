// r10-host run as a program: its exit status and what it says when the plug-in or the command line
// fails. Runs that open a window are the plug-in tests' (they answer its modal windows).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include "plantdb/Database.h"
#include "tests/support/RowNames.h"

namespace {

struct HostRun {
    int exitCode;
    QString standardError;
    QString standardOutput;
};

// Runs the host to its end and collects its output. The child sees only the variables in
// environment, not those of the test process. A crash or a failed start throws, so a returned exit
// code is one the host chose.
HostRun runHost(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(R10_HOST), arguments);
    // The -1 waits without a limit, so a host that opened a window and waited for a user would
    // hang the test. The runs here are therefore chosen to end by themselves.
    if (!host.waitForFinished(-1) || host.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("r10-host did not end normally");
    return {host.exitCode(), QString::fromLocal8Bit(host.readAllStandardError()),
            QString::fromLocal8Bit(host.readAllStandardOutput())};
}

class HostRunTest : public testing::Test {
protected:
    void SetUp() override {
        plantdb::Database::create(database_.toStdString());
        // The temporary Database is gone at the end of this statement, before a host starts. The
        // user's password is random and kept nowhere, so whatever password a test sends is
        // refused.
        plantdb::Database(database_.toStdString())
            .addUser("R10", QUuid::createUuid().toString().toStdString());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Names a file that is not created here, so that the settings of the machine running the
        // test play no part.
        environment_.insert(QStringLiteral("R10PH_CONFIG"), folder_.filePath(QStringLiteral("none.ini")));
        environment_.remove(QStringLiteral("R10_LOGIN"));
        // Qt notices a session without a runtime folder; nothing a user of the host needs to read.
        environment_.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }

    // Declared before database_, whose initializer asks it for a path; members are initialized in
    // the order of their declaration.
    QTemporaryDir folder_;
    QString database_ = folder_.filePath(QStringLiteral("plant.db"));
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

TEST_F(HostRunTest, RejectedLoginExitsWithTheDatabaseErrorAndNotThePassword) {
    // A fresh random value of 32 hex digits: it differs from the one SetUp gave the user, and it
    // could not turn up in the error text by chance.
    const QString password = QUuid::createUuid().toString(QUuid::Id128);
    environment_.insert(
        QStringLiteral("R10_LOGIN"),
        QStringLiteral("SERVER NAME=%1\r\nUSER NAME=R10\r\nPASSWORD=%2").arg(database_, password));
    const HostRun run = runHost({QStringLiteral("--batch")}, environment_);
    EXPECT_EQ(run.exitCode, 1);
    // Compares the whole of standard error, so an additional warning from Qt or the plug-in fails
    // the test too.
    EXPECT_EQ(run.standardError,
              QStringLiteral("r10-host: ORA-01017: invalid username/password; logon denied\n"));
    EXPECT_FALSE(run.standardError.contains(password));
}

TEST_F(HostRunTest, LibraryThatCannotBeLoadedExitsWithTheLoadersMessage) {
    // Any login will do: it takes the run past the command line's check, which would end with
    // status 2, on to loading the library, which ends with 1.
    environment_.insert(QStringLiteral("R10_LOGIN"), QStringLiteral("USER NAME=R10"));
    const HostRun run = runHost(
        {QStringLiteral("--batch"), QStringLiteral("--library"), folder_.filePath(QStringLiteral("no.so"))},
        environment_);
    EXPECT_EQ(run.exitCode, 1);
    // The wording is that of glibc's dynamic loader, passed on after the library's path.
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("no.so: cannot open shared object file")))
        << run.standardError.toStdString();
}

TEST_F(HostRunTest, UsageErrorsExitWithTwoAndHelpWithZero) {
    // SetUp removed R10_LOGIN and no file is named, so this run has no login at all.
    const HostRun noLogin = runHost({QStringLiteral("--batch")}, environment_);
    EXPECT_EQ(noLogin.exitCode, 2);
    EXPECT_TRUE(noLogin.standardError.contains(QStringLiteral("no login")));
    EXPECT_EQ(runHost({QStringLiteral("--help")}, environment_).exitCode, 0);
}

// One run without a display and what it must give. An empty expected text is contained in any
// output, so it leaves that stream unchecked.
struct NoDisplayCase {
    const char* label;
    QStringList arguments;
    bool withLogin;  // a login the database refuses
    int exitCode;
    const char* standardError;   // part of it
    const char* standardOutput;  // part of it
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) {
    *out << c.label;
}

class HostWithoutDisplay : public HostRunTest, public testing::WithParamInterface<NoDisplayCase> {};

// No display and no platform chosen: the help and usage errors need none, a run with windows says it
// cannot open them, and a batch run goes off screen by itself.
TEST_P(HostWithoutDisplay, NeedsADisplayOnlyForWindows) {
    const NoDisplayCase& c = GetParam();
    // The first two may come from the developer's session and the third from SetUp; if one stayed,
    // the host would still have a platform to show windows on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment_.remove(QString::fromLatin1(name));
    if (c.withLogin) {
        // The database refuses this random password, so a run that gets as far as the login ends
        // there instead of showing a form.
        environment_.insert(QStringLiteral("R10_LOGIN"),
                            QStringLiteral("SERVER NAME=%1\r\nUSER NAME=R10\r\nPASSWORD=%2")
                                .arg(database_, QUuid::createUuid().toString(QUuid::Id128)));
    }
    const HostRun run = runHost(c.arguments, environment_);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(c.standardError)))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardOutput.contains(QString::fromUtf8(c.standardOutput)))
        << run.standardOutput.toStdString();
}

// The last two rows differ only in --batch. Without it the missing display is reported although
// the login is wrong too, so that check comes first; with it the run reaches the database and gets
// its refusal. The row with the unknown option has a login, so that its error can only be about
// the option.
INSTANTIATE_TEST_SUITE_P(
    Runs, HostWithoutDisplay,
    testing::Values(
        NoDisplayCase{"Help", {QStringLiteral("--help")}, false, 0, "", "--login <FILE>"},
        NoDisplayCase{"NoLogin", {}, false, 2, "r10-host: no login", ""},
        NoDisplayCase{
            "UnknownOption", {QStringLiteral("--nope")}, true, 2, "r10-host: Unknown option 'nope'", ""},
        NoDisplayCase{
            "FormWithoutDisplay",
            {},
            true,
            1,
            "r10-host: no display to show the report form on (neither DISPLAY nor WAYLAND_DISPLAY is "
            "set); run it in a graphical session, or with --batch to run off screen\n",
            ""},
        NoDisplayCase{"BatchRunsOffScreen",
                      {QStringLiteral("--batch")},
                      true,
                      1,
                      "r10-host: ORA-01017: invalid username/password; logon denied\n",
                      ""}),
    r10::test::RowName());

}  // namespace
