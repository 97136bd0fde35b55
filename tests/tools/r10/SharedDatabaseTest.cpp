// Several r10 programs on one database file at once, as several workstations' reports and a loading job run
// together: readers see what they see alone and never wait for a writer, every writer's rows arrive, and a
// writer kept waiting too long gets Oracle's lock-wait error naming the file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "plantdb/Database.h"
#include "tests/support/PlantFixture.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

constexpr int kReaders = 8;
constexpr int kWriters = 4;
constexpr int kTransactionsPerWriter = 30;
constexpr int kRowsPerTransaction = 5;

// Statements over rows no writer touches, run again and again so that they overlap the writers.
QByteArray readerScript() {
    QByteArray script;
    for (int round = 0; round < 40; ++round) {
        script += "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM QUIRA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA;\n";
        script += "SELECT COUNT(*) N FROM QUIRA.USUARIO_EMPRESA WHERE USUARIO = 'TESTE';\n";
        script += "SELECT ID_CAMARA, CODIGO_CAMARA FROM QUIRA_MAT.CAMARA ORDER BY ID_CAMARA;\n";
    }
    return script;
}

// A writer's own rows in transactions that read before they write, as a loading job checks what is there.
int runWriter(const r10::test::PlantFixture& plant, int writer) {
    try {
        const auto session = plant.openSession(1);
        const std::string user = "'W" + std::to_string(writer) + "'";
        for (int transaction = 0; transaction < kTransactionsPerWriter; ++transaction) {
            session->startTransaction();
            session->execute("SELECT COUNT(*) N FROM QUIRA.USUARIO_EMPRESA WHERE USUARIO = " + user);
            for (int row = 1; row <= kRowsPerTransaction; ++row) {
                session->execute("INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (" +
                                 user + ", " + std::to_string(transaction * kRowsPerTransaction + row) + ")");
            }
            session->commit();
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "writer " << writer << ": " << error.what() << '\n';
        return 1;
    }
}

// Rows of its own, each statement committing by itself.
QByteArray writerScript() {
    QByteArray script;
    for (int row = 1; row <= 10; ++row) {
        script += "INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('W', " +
                  QByteArray::number(row) + ");\n";
    }
    return script;
}

class SharedDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        environment_.insert(QStringLiteral("R10_DB_PASSWORD"), QString::fromStdString(plant_.password()));
        environment_.insert(QStringLiteral("R10_ROLE_PASSWORD"),
                            QString::fromStdString(plant_.rolePassword()));
    }

    QString script(const QString& name, const QByteArray& text) const {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QStringList sqlArguments(const QString& scriptPath) const {
        return {QStringLiteral("sql"),
                QStringLiteral("--db"),
                QString::fromStdString(plant_.path()),
                QStringLiteral("--user"),
                QStringLiteral("TESTE"),
                QStringLiteral("--role"),
                scriptPath};
    }

    std::unique_ptr<QProcess> start(const QString& scriptPath) const {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment_);
        process->start(QStringLiteral(R10_BINARY), sqlArguments(scriptPath));
        return process;
    }

    r10::test::PlantFixture plant_;
    QTemporaryDir folder_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

// A long write is under way (more rows than SQLite keeps in memory, not yet committed) when eight report
// programs and four loading jobs start.
TEST_F(SharedDatabaseTest, ReadersAndWritersAtOnceEachGetWhatTheyGetAlone) {
    const QString reader = script(QStringLiteral("reader.sql"), readerScript());
    const r10::test::ProgramRun alone =
        r10::test::runProgram(QStringLiteral(R10_BINARY), sqlArguments(reader), environment_);
    ASSERT_EQ(alone.exitCode, 0) << alone.standardError.toStdString();

    // The writers are forked before any connection is open (SQLite's connections do not survive a fork)
    // and wait on a pipe until the long write is under way.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> writers;
    for (int writer = 1; writer <= kWriters; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(go[1]);
            char byte = 0;
            _exit(read(go[0], &byte, 1) == 1 ? runWriter(plant_, writer) : 1);
        }
        writers.push_back(child);
    }
    close(go[0]);

    const auto longWrite = plant_.openSession(1);
    longWrite->startTransaction();
    for (int user = 1; user <= 60; ++user) {
        for (int company = 1; company <= 1000; ++company) {
            longWrite->execute("INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('L" +
                               std::to_string(user) + "', " + std::to_string(company) + ")");
        }
    }
    const std::string bytes(kWriters, 'g');
    ASSERT_EQ(write(go[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(go[1]);

    std::vector<std::unique_ptr<QProcess>> readers;
    for (int i = 0; i < kReaders; ++i)
        readers.push_back(start(reader));
    for (auto& process : readers) {
        ASSERT_TRUE(process->waitForFinished(-1));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(process->readAllStandardOutput()), alone.standardOutput);
    }
    longWrite->commit();
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer failed";
    }

    const auto counts = plant_.openSession(1)->execute(
        "SELECT USUARIO, COUNT(*) N FROM QUIRA.USUARIO_EMPRESA WHERE USUARIO LIKE 'W%' OR USUARIO = 'L60' "
        "GROUP BY USUARIO ORDER BY USUARIO");
    ASSERT_EQ(counts.rows.size(), std::size_t{kWriters + 1});
    EXPECT_EQ(counts.rows[0][0], plantdb::Value("L60"));
    EXPECT_EQ(counts.rows[0][1], plantdb::Value(std::int64_t{1000}));
    for (int writer = 1; writer <= kWriters; ++writer) {
        const auto& row = counts.rows[static_cast<std::size_t>(writer)];
        EXPECT_EQ(row[0], plantdb::Value("W" + std::to_string(writer)));
        EXPECT_EQ(row[1], plantdb::Value(std::int64_t{kTransactionsPerWriter * kRowsPerTransaction}));
    }
}

// The holder keeps its transaction open (its rows written, not committed) while another program writes.
TEST_F(SharedDatabaseTest, AWriterKeptWaitingPastTheLockWaitGetsOra00054) {
    plantdb::Database(plant_.path()).setLockWaitMilliseconds(300);
    const auto holder = plant_.openSession(1);
    holder->startTransaction();
    holder->execute("INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('H', 1)");

    const r10::test::ProgramRun run = r10::test::runProgram(
        QStringLiteral(R10_BINARY), sqlArguments(script(QStringLiteral("writer.sql"), writerScript())),
        environment_);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired")))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QString::fromStdString(plant_.path())))
        << run.standardError.toStdString();
    holder->rollback();
}

}  // namespace
