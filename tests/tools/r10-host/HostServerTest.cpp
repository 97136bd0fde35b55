// r10-host with driver=PostgreSQL on the server tests' cluster: the login text's SERVER NAME is a libpq
// connection text, blanks and "=" and all, and only that text tells the plug-in where the server is (the
// host runs without the administrator's PG* variables). Each run ends in the error the user reads: a form
// shown off screen would wait for a user who cannot see it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>

#include "tests/support/RowNames.h"
#include "tests/support/ServerCluster.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::ServerDatabase;

const QString loginPassword = QStringLiteral("senha-do-login");
const QString rolePassword = QStringLiteral("senha-do-papel");

// The demo plant on a database of its own, loaded once for the suite by r10 demo-db --server.
class HostOnServer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        administrator_ = std::make_unique<QProcessEnvironment>(r10::test::clusterEnvironment());
        database_ = std::make_unique<ServerDatabase>();
        QProcessEnvironment environment = *administrator_;
        environment.insert(QStringLiteral("R10_DB_PASSWORD"), loginPassword);
        environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), rolePassword);
        const ProgramRun load =
            r10::test::runProgram(QStringLiteral(R10_BINARY),
                                  {QStringLiteral("demo-db"), QStringLiteral("--server"),
                                   QString::fromStdString(database_->conninfo()), QStringLiteral("--user"),
                                   QString::fromStdString(database_->login())},
                                  environment);
        ASSERT_EQ(load.exitCode, 0) << load.standardError.toStdString();
    }

    static void TearDownTestSuite() {
        database_.reset();
        administrator_.reset();
    }

    // The connection text of the suite's database, as a plant's administrator would write it.
    static QString serverName() {
        return QStringLiteral("host=%1 port=%2 dbname=%3")
            .arg(administrator_->value(QStringLiteral("PGHOST")),
                 administrator_->value(QStringLiteral("PGPORT")), QString::fromStdString(database_->name()));
    }

    // r10-host --batch with the login text in R10_LOGIN and the INI, and nothing of libpq's own settings.
    ProgramRun runHost(const QString& login, const QByteArray& configuration) {
        const QString ini = folder_.filePath(QStringLiteral("r10ph.ini"));
        QFile file(ini);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(configuration);
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys()) {
            if (name.startsWith(QStringLiteral("PG")))
                environment.remove(name);
        }
        environment.remove(QStringLiteral("R10_ROLE_PASSWORD"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("R10PH_CONFIG"), ini);
        environment.insert(QStringLiteral("R10_LOGIN"), login);
        return r10::test::runProgram(QStringLiteral(R10_HOST), {QStringLiteral("--batch")}, environment);
    }

    static QString login(const QString& serverName, const QString& password) {
        return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=1\r\n")
            .arg(serverName, QString::fromStdString(database_->login()), password);
    }

    static inline std::unique_ptr<QProcessEnvironment> administrator_;
    static inline std::unique_ptr<ServerDatabase> database_;
    QTemporaryDir folder_;
};

struct ServerLoginCase {
    const char* label;
    const char* serverNameTail;  // appended to the suite's connection text
    bool rightPassword;
    const char* configuration;
    const char* standardError;  // part of it
};

void PrintTo(const ServerLoginCase& c, std::ostream* out) {
    *out << c.label;
}

class HostServerLogin : public HostOnServer, public testing::WithParamInterface<ServerLoginCase> {};

TEST_P(HostServerLogin, EndsWithTheErrorTheUserReads) {
    const ServerLoginCase& c = GetParam();
    const QString password = c.rightPassword ? loginPassword : QStringLiteral("senha-errada");
    const ProgramRun run = runHost(login(serverName() + QString::fromUtf8(c.serverNameTail), password),
                                   QByteArray(c.configuration));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(c.standardError)))
        << run.standardError.toStdString();
    for (const QString& secret :
         {loginPassword, rolePassword, QStringLiteral("senha-errada"), QStringLiteral("no-texto")}) {
        EXPECT_FALSE(run.standardError.contains(secret)) << run.standardError.toStdString();
    }
}

const char* const serverConfiguration = "[database]\ndriver=PostgreSQL\nrolePassword=\"senha-do-papel\"\n";

const ServerLoginCase serverLoginCases[] = {
    {"WrongPassword", "", false, serverConfiguration,
     "r10-host: ORA-01017: invalid username/password; logon denied\n"},
    // The role gate answers only a session logged in to the plant's own database: the whole connection
    // text reached the server.
    {"WrongRolePassword", "", true, "[database]\ndriver=PostgreSQL\nrolePassword=\"senha-errada\"\n",
     "r10-host: ORA-01979: missing or invalid password for role 'QUIRA_USER'\n"},
    {"DriverNameInLowerCase", "", true, "[database]\ndriver=postgresql\nrolePassword=\"senha-errada\"\n",
     "ORA-01979: missing or invalid password for role 'QUIRA_USER'"},
    {"PasswordInTheConnectionText", " password=no-texto", true, serverConfiguration,
     "r10-host: ORA-01017: invalid username/password; logon denied: the connection text holds a password"},
    {"MisspeltKeyInTheConfiguration", "", true,
     "[database]\ndriver=PostgreSQL\nrolepassword=\"senha-do-papel\"\n",
     "holds the unknown key database/rolepassword\n"},
    {"NoSuchDatabase", "_not_there", true, serverConfiguration, "_not_there\" does not exist\n"},
};

INSTANTIATE_TEST_SUITE_P(Logins, HostServerLogin, testing::ValuesIn(serverLoginCases), r10::test::RowName());

}  // namespace
