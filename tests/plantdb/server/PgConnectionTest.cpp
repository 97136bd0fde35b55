// The connection on a real server: each way a connect fails has the Oracle code a user knows, a statement the
// server refuses keeps its message, and a session its server has ended says so on its next statement.
#include "plantdb/server/PgConnection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "plantdb/DatabaseError.h"
#include "tests/support/RowNames.h"
#include "tests/support/ServerCluster.h"

namespace {

using plantdb::DatabaseError;
using plantdb::server::PgConnection;

// An absent user or password is passed on as nullopt, which is not the same as an empty string.
struct ConnectCase {
    const char* name;
    std::string conninfo;  // %PORT% stands for the cluster's port
    std::optional<std::string> user;
    std::optional<std::string> password;
    const char* code;
    const char* messagePart;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct; without it a failing row is printed as raw bytes.
void PrintTo(const ConnectCase& row, std::ostream* out) {
    *out << row.name;
}

class ConnectErrorTest : public testing::TestWithParam<ConnectCase> {
protected:
    // The returned environment is dropped here: the call is made for its effect on this process,
    // since the test body reads PGPORT with getenv.
    static void SetUpTestSuite() { r10::test::clusterEnvironment(); }
};

TEST_P(ConnectErrorTest, FailsWithTheCodeAUserKnows) {
    const ConnectCase& row = GetParam();
    std::string conninfo = row.conninfo;
    // The table is built before the suite's setup runs, so the port is filled in here. With PGPORT
    // at 5433, "port=%PORT%" becomes "port=5433"; 6 is the length of the marker, and a row without
    // it, such as the one with port=1, goes through as written.
    if (const auto at = conninfo.find("%PORT%"); at != std::string::npos)
        conninfo.replace(at, 6, std::getenv("PGPORT"));
    try {
        PgConnection connection(conninfo, row.user, row.password);
        // FAIL returns from the test rather than throwing, so the handler below does not swallow
        // it.
        FAIL() << "connected";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), row.code) << error.message();
        EXPECT_NE(error.message().find(row.messagePart), std::string::npos) << error.message();
    }
}

// A host that starts with a slash is a socket folder to libpq, not a machine name. A wrong
// password and an unknown user share ORA-01017, so a user cannot tell from the code which of the
// two was wrong. The password rows cover both spellings libpq accepts, key=value and URI. In the
// last row "port" has no equals sign, so libpq fails to parse the text before it tries a server.
INSTANTIATE_TEST_SUITE_P(
    Server, ConnectErrorTest,
    testing::Values(ConnectCase{"port where nothing listens", "host=127.0.0.1 port=1 dbname=postgres",
                                std::nullopt, std::nullopt, "ORA-12541",
                                "TNS:no listener (host 127.0.0.1, port 1)"},
                    ConnectCase{"socket folder without a server", "host=/nonexistent dbname=postgres",
                                std::nullopt, std::nullopt, "ORA-12541", "host /nonexistent"},
                    ConnectCase{"wrong password", "host=127.0.0.1 port=%PORT% dbname=postgres", "postgres",
                                "not-the-password", "ORA-01017", "invalid username/password; logon denied"},
                    ConnectCase{"user the server does not know", "host=127.0.0.1 port=%PORT% dbname=postgres",
                                "nobody_here", "whatever", "ORA-01017", "logon denied"},
                    ConnectCase{"password inside the connection text",
                                "host=127.0.0.1 port=%PORT% dbname=postgres password=x", std::nullopt,
                                std::nullopt, "ORA-01017", "the connection text holds a password"},
                    ConnectCase{"password inside a URI", "postgresql://postgres:x@127.0.0.1:%PORT%/postgres",
                                std::nullopt, std::nullopt, "ORA-01017",
                                "the connection text holds a password"},
                    ConnectCase{"text libpq cannot read", "host=127.0.0.1 port", std::nullopt, std::nullopt,
                                "ORA-12154", "could not resolve"}),
    r10::test::RowName());

// A port that takes connections (the kernel completes them) and never answers, as a hung server does.
class SilentListener {
public:
    SilentListener() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // Zeroing leaves sin_port at 0, which asks the kernel for a free port, so parallel runs do
        // not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters: the port is known after bind, and getsockname writes it over the 0 in
        // the same structure.
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(socket_, 4) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no listening socket");
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(socket_); }
    // A copy would close the same descriptor a second time.
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

// Nothing calls accept, yet the TCP connect succeeds from the listen queue, so the wait is for the
// server's first reply and connect_timeout has to end it. With sslmode=disable libpq opens with
// its startup packet instead of asking for TLS. No cluster is needed here.
TEST(PgConnectionTest, AServerThatNeverAnswersIsAConnectTimeout) {
    const SilentListener listener;
    const std::string port = std::to_string(listener.port());
    try {
        PgConnection connection(
            "host=127.0.0.1 port=" + port + " dbname=postgres connect_timeout=1 sslmode=disable", "postgres",
            "any");
        FAIL() << "connected";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-12170") << error.message();
        EXPECT_EQ(error.message(), "TNS:Connect timeout occurred (host 127.0.0.1, port " + port + ")");
    }
}

TEST(PgConnectionTest, ConnectsAsTheAdministratorThroughTheEnvironmentAlone) {
    r10::test::clusterEnvironment();
    // The text names no host, port or user, so libpq takes them from the PG* variables.
    PgConnection connection("dbname=postgres", std::nullopt, std::nullopt);
    EXPECT_EQ(connection.execute("SELECT current_user").single(), "postgres");
}

TEST(PgConnectionTest, ASessionItsServerEndedFailsWithEndOfFileOnItsNextStatement) {
    r10::test::clusterEnvironment();
    PgConnection victim("dbname=postgres", std::nullopt, std::nullopt);
    const std::string pid = victim.execute("SELECT pg_backend_pid()").single();
    // The second argument makes pg_terminate_backend wait up to 5000 ms for the process to be
    // gone; without it the victim's next statement could still reach a live session. The temporary
    // connection closes at the end of this statement.
    PgConnection("dbname=postgres", std::nullopt, std::nullopt)
        .execute("SELECT pg_terminate_backend($1::integer, 5000)", {pid});
    try {
        victim.execute("SELECT 1");
        FAIL() << "the statement ran";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-03113");
        EXPECT_EQ(error.message(), "end-of-file on communication channel");
    }
}

struct StatementCase {
    const char* name;
    const char* sql;
    const char* code;
    const char* messagePart;  // of the server's own message
};

// The row's name is what a failure shows.
void PrintTo(const StatementCase& row, std::ostream* out) {
    *out << row.name;
}

class StatementErrorTest : public testing::TestWithParam<StatementCase> {};

TEST_P(StatementErrorTest, KeepsTheServersMessageUnderTheOracleCode) {
    const StatementCase& row = GetParam();
    r10::test::clusterEnvironment();
    PgConnection connection("dbname=postgres", std::nullopt, std::nullopt);
    // A temporary table lives and dies with its session, so every row starts from the same single
    // record (1, 'x') and nothing needs cleaning up.
    connection.execute("CREATE TEMP TABLE t (a integer PRIMARY KEY, b varchar(2) NOT NULL)");
    connection.execute("INSERT INTO t VALUES ($1, 'x')", {"1"});
    try {
        connection.execute(row.sql);
        FAIL() << "the statement ran";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), row.code) << error.message();
        EXPECT_NE(error.message().find(row.messagePart), std::string::npos) << error.message();
    }
    // The refused statement ran outside a transaction block, so it was undone by itself: the count
    // is still 1 and the connection takes further statements.
    EXPECT_EQ(connection.execute("SELECT count(*) FROM t").single(), "1") << "the session goes on";
}

// The first three rows each break one rule of table t: key 1 is taken, b is NOT NULL, and 'xyz'
// has three characters for varchar(2). The last shows the fallback: an SQLSTATE without an Oracle
// counterpart is kept behind the prefix "PG-", here 2201F.
INSTANTIATE_TEST_SUITE_P(
    Server, StatementErrorTest,
    testing::Values(
        StatementCase{"unique violation", "INSERT INTO t VALUES (1, 'y')", "ORA-00001",
                      "duplicate key value"},
        StatementCase{"null into a required column", "INSERT INTO t VALUES (2, NULL)", "ORA-01400",
                      "null value"},
        StatementCase{"text longer than its column", "INSERT INTO t VALUES (3, 'xyz')", "ORA-12899",
                      "too long"},
        StatementCase{"division by zero", "SELECT 1 / 0", "ORA-01476", "division by zero"},
        StatementCase{"unknown table", "SELECT * FROM nowhere", "ORA-00942", "\"nowhere\" does not exist"},
        StatementCase{"state Oracle has no code for", "SELECT sqrt(-1)", "PG-2201F", "square root"}),
    r10::test::RowName());

}  // namespace
