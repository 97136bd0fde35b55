// Opening, closing and reopening the connection on a real plant database file.
#include "platform/data/Connection.h"

#include <gtest/gtest.h>

#include "plantdb/DatabaseError.h"
#include "platform/data/DataError.h"
#include "platform/data/Query.h"
#include "tests/platform/data/PlantDatabase.h"

namespace r10::data {
namespace {

class ConnectionTest : public testing::Test {
protected:
    // Declared before the connection, so it is destroyed after it and outlives any session still
    // open at the end of a test.
    test::PlantDatabase database;
    Connection connection;
    // Handed to configure() by address, so it counts the after-connect runs of the connection, not
    // the calls to open().
    int opens = 0;
};

// The role is enabled exactly when the plant's tables can be read.
bool canReadPlantTables(Connection& connection) {
    Query query;
    query.setConnection(&connection);
    query.setText("SELECT COUNT(*) N FROM QUIRA_MAT.CAMARA");
    try {
        query.open();
        return true;
    } catch (const plantdb::DatabaseError&) {
        // Only a database error means the tables cannot be read; any other exception reaches the
        // test instead of passing as a missing role.
        return false;
    }
}

TEST_F(ConnectionTest, AfterConnectRunsOnEveryOpen) {
    database.configure(connection, database.rolePassword(), &opens);
    connection.open();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(canReadPlantTables(connection));
    connection.open();  // already open: nothing runs
    EXPECT_EQ(opens, 1);

    connection.close();
    EXPECT_FALSE(connection.isOpen());
    EXPECT_THROW(connection.session(), DataError);
    // Reopening makes a new session, in which the role has to be enabled again; the tables are
    // readable below only because the after-connect step ran a second time.
    connection.open();
    EXPECT_EQ(opens, 2);
    EXPECT_TRUE(canReadPlantTables(connection));
}

TEST_F(ConnectionTest, FailingAfterConnectReachesTheCallerAndLeavesTheConnectionClosed) {
    const QString wrongRolePassword = database.rolePassword() + "x";
    // The login itself is right and only the role's password is wrong, so the failure comes after
    // a session exists. The connection must still end up closed.
    database.configure(connection, wrongRolePassword, &opens);
    try {
        connection.open();
        FAIL() << "no error";
    } catch (const plantdb::DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01979");
        // The message may reach logs or the screen, so it must not contain the password.
        EXPECT_EQ(std::string(error.what()).find(wrongRolePassword.toStdString()), std::string::npos);
    }
    // The counter is not reached when enabling the role fails.
    EXPECT_EQ(opens, 0);
    EXPECT_FALSE(connection.isOpen());
}

TEST_F(ConnectionTest, RejectedLoginIsTheDatabasesErrorWithoutThePassword) {
    database.configure(connection, database.rolePassword());
    const QString wrongPassword = database.password() + "x";
    // Set after configure(), so that it replaces the valid password.
    connection.setPassword(wrongPassword);
    try {
        connection.open();
        FAIL() << "no error";
    } catch (const plantdb::DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01017");
        EXPECT_EQ(std::string(error.what()).find(wrongPassword.toStdString()), std::string::npos);
    }
    EXPECT_FALSE(connection.isOpen());
}

TEST_F(ConnectionTest, OracleDriverIsRefusedWithAClearMessage) {
    database.configure(connection, database.rolePassword(), &opens);
    // Everything else is configured properly, so the driver name alone causes the refusal. It is a
    // DataError, not an error from the database.
    connection.setDriverName("Ora");
    try {
        connection.open();
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("Oracle client"), std::string::npos) << error.what();
    }
    connection.setDriverName("Odbc");
    EXPECT_THROW(connection.open(), DataError);
    EXPECT_EQ(opens, 0);
}

TEST_F(ConnectionTest, ExtraParametersMatchWithoutCase) {
    // A parameter that was never set is null, which differs from one set to an empty text.
    EXPECT_TRUE(connection.parameter("DEFAULT COMPANY").isNull());
    connection.setParameter("DEFAULT COMPANY", "7");
    EXPECT_EQ(connection.parameter("default company"), "7");
    // Another spelling of the same name overwrites the entry and does not add a second one.
    connection.setParameter("Default Company", "");
    EXPECT_FALSE(connection.parameter("DEFAULT COMPANY").isNull());
    EXPECT_TRUE(connection.parameter("DEFAULT COMPANY").isEmpty());
}

TEST_F(ConnectionTest, QueriesNeedAnOpenConnection) {
    database.configure(connection, database.rolePassword());
    Query query;
    query.setText("SELECT 1 N FROM DUAL");
    EXPECT_THROW(query.open(), DataError);  // no connection
    query.setConnection(&connection);
    // The connection is configured but was never opened: a query does not open it by itself.
    EXPECT_THROW(query.open(), DataError);  // closed
}

}  // namespace
}  // namespace r10::data
