// r10-host run as a program: its exit status and what it says when the plug-in or the command line
// fails. Runs that open a window are the plug-in tests' (they answer its modal windows).
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include "plantdb/Database.h"

namespace {

struct HostRun {
    int exitCode;
    QString standardError;
};

HostRun runHost(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(R10_HOST), arguments);
    if (!host.waitForFinished(-1) || host.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("r10-host did not end normally");
    return {host.exitCode(), QString::fromLocal8Bit(host.readAllStandardError())};
}

class HostRunTest : public testing::Test {
protected:
    void SetUp() override {
        plantdb::Database::create(database_.toStdString());
        plantdb::Database(database_.toStdString())
            .addUser("R10", QUuid::createUuid().toString().toStdString());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment_.insert(QStringLiteral("R10PH_CONFIG"), folder_.filePath(QStringLiteral("none.ini")));
        environment_.remove(QStringLiteral("R10_LOGIN"));
    }

    QTemporaryDir folder_;
    QString database_ = folder_.filePath(QStringLiteral("plant.db"));
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

TEST_F(HostRunTest, RejectedLoginExitsWithTheDatabaseErrorAndNotThePassword) {
    const QString password = QUuid::createUuid().toString(QUuid::Id128);
    environment_.insert(
        QStringLiteral("R10_LOGIN"),
        QStringLiteral("SERVER NAME=%1\r\nUSER NAME=R10\r\nPASSWORD=%2").arg(database_, password));
    const HostRun run = runHost({QStringLiteral("--batch")}, environment_);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("r10-host: ORA-01017: invalid username/password; logon denied\n")))
        << run.standardError.toStdString();
    EXPECT_FALSE(run.standardError.contains(password));
}

TEST_F(HostRunTest, LibraryThatCannotBeLoadedExitsWithTheLoadersMessage) {
    environment_.insert(QStringLiteral("R10_LOGIN"), QStringLiteral("USER NAME=R10"));
    const HostRun run = runHost(
        {QStringLiteral("--batch"), QStringLiteral("--library"), folder_.filePath(QStringLiteral("no.so"))},
        environment_);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("no.so: cannot open shared object file")))
        << run.standardError.toStdString();
}

TEST_F(HostRunTest, UsageErrorsExitWithTwoAndHelpWithZero) {
    const HostRun noLogin = runHost({QStringLiteral("--batch")}, environment_);
    EXPECT_EQ(noLogin.exitCode, 2);
    EXPECT_TRUE(noLogin.standardError.contains(QStringLiteral("no login")));
    EXPECT_EQ(runHost({QStringLiteral("--help")}, environment_).exitCode, 0);
}

}  // namespace
