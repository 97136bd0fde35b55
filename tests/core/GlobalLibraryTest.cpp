// The session container on a real plant database: the statements that run on every open, the
// company from "DEFAULT COMPANY", the company switch and the configuration's refusals.
#include "core/U_Global_Library.h"

#include <gtest/gtest.h>

#include "core/CoreError.h"
#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "platform/data/DataError.h"
#include "platform/ui/FormatSettings.h"
#include "tests/core/CoreDatabase.h"
#include "tests/support/RowNames.h"

namespace r10::core {
namespace {

using test::login;
using test::plant;
using test::plantConfiguration;
using test::roleEnabled;
using test::sessionCompany;
using test::sessionDateText;

// Sets the role password alone, so the driver keeps the value a default configuration has. A null,
// empty or malformed password goes in as given, which lets the refusal tests hand the library a
// bad one without an error here.
PluginConfiguration withRolePassword(const QString& rolePassword) {
    PluginConfiguration configuration;
    configuration.setRolePassword(rolePassword);
    return configuration;
}

// Decodes the message as UTF-8 before searching, so accented letters compare correctly. An empty
// `secret` is found in any text, so a caller checking that a password is absent has to skip the
// check when the password is empty.
bool contains(const char* message, const QString& secret) {
    return QString::fromUtf8(message).contains(secret);
}

TEST(GlobalLibraryTest, StoredSettingsAreTheEmbeddedDriverAndThePlantTypeMap) {
    TGlobal_Library library(plantConfiguration());
    EXPECT_EQ(library.DBXConnection.driverName(), "PlantDB");
    EXPECT_FALSE(library.DBXConnection.isOpen());
    // A whole number of two digits reaches at most 99, which fits a signed byte, while a column
    // with decimals such as NUMBER(6,2) needs a floating type.
    EXPECT_EQ(library.DBXConnection.typeMap().fieldType(plantdb::ColumnType::number(2)),
              data::FieldType::Int8);
    EXPECT_EQ(library.DBXConnection.typeMap().fieldType(plantdb::ColumnType::number(6, 2)),
              data::FieldType::Float);
}

TEST(GlobalLibraryTest, OpeningEnablesTheRoleSetsTheLanguageAndTheCompany) {
    TGlobal_Library library(plantConfiguration());
    login(library, QStringLiteral("7"));
    // Nothing here calls the after-connect handler: open() itself has to run it, and the three
    // checks below look for the effect of its role, language and company statements in the
    // session.
    library.DBXConnection.open();
    EXPECT_TRUE(roleEnabled(library.DBXConnection));
    EXPECT_EQ(sessionDateText(library.DBXConnection), "03/12/2026");
    EXPECT_EQ(sessionCompany(library.DBXConnection), 7.0);
}

// One stored text for "DEFAULT COMPANY", the decimal separator in force while it is read, and the
// company the session must end up with.
struct CompanyCase {
    const char* name;
    const char* defaultCompany;  // nullptr: no "DEFAULT COMPANY" parameter
    char decimalSeparator;
    // Text that is no number is expected as 0.0, which means a company was set to zero. It differs
    // from the empty optional sessionCompany() gives while no company is set.
    double company;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const CompanyCase& row, std::ostream* out) {
    *out << row.name;
}

class DefaultCompanyTest : public testing::TestWithParam<CompanyCase> {};

// Opens a session per row under that row's separators and reads the company back from the
// database, so both the conversion of the text and the statement that sets the company are
// covered.
TEST_P(DefaultCompanyTest, IsReadWithTheProcessNumberFormat) {
    // Has to be in place before open(), because the text is converted during the opening. The
    // thousands separator is the opposite sign of the decimal one: with ',' for decimals, '.'
    // separates thousands, and "7.5" then counts as no number and gives 0.
    const ui::ScopedFormatSettings workstation({QStringLiteral("dd/mm/yyyy"),
                                                QLatin1Char(GetParam().decimalSeparator),
                                                QLatin1Char(GetParam().decimalSeparator == ',' ? '.' : ',')});
    TGlobal_Library library(plantConfiguration());
    // A null QString leaves the parameter out and an empty one stores it without text. The rows
    // "Missing" and "Empty" keep the two apart, although both must give company 0.
    login(library,
          GetParam().defaultCompany == nullptr ? QString() : QString::fromUtf8(GetParam().defaultCompany));
    library.DBXConnection.open();
    // Compares an optional with a double, so a session without a company fails the check even
    // where 0.0 is expected.
    EXPECT_EQ(sessionCompany(library.DBXConnection), GetParam().company);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DefaultCompanyTest,
    testing::Values(CompanyCase{"Seven", "7", '.', 7.0}, CompanyCase{"SevenWithADecimalComma", "7", ',', 7.0},
                    CompanyCase{"Missing", nullptr, '.', 0.0}, CompanyCase{"Empty", "", '.', 0.0},
                    CompanyCase{"Letters", "abc", '.', 0.0}, CompanyCase{"Blanks", " 2 ", '.', 2.0},
                    CompanyCase{"DecimalPoint", "7.5", '.', 7.5},
                    CompanyCase{"DecimalComma", "7,5", ',', 7.5},
                    CompanyCase{"PointWhereTheCommaIsTheSeparator", "7.5", ',', 0.0},
                    CompanyCase{"ThousandsSeparator", "1,000", '.', 0.0},
                    CompanyCase{"Infinite", "inf", '.', 0.0}, CompanyCase{"NotANumberText", "nan", '.', 0.0},
                    CompanyCase{"DigitsThenText", "7x", '.', 0.0}),
    r10::test::RowName());

TEST(GlobalLibraryTest, ReopeningSetsTheDefaultCompanyAgainNotTheSwitchedOne) {
    TGlobal_Library library(plantConfiguration());
    login(library, QStringLiteral("2"));
    library.DBXConnection.open();
    // The switch changes the session's company but not the stored parameter, which still says "2".
    // That is why the session opened further down must report 2 and not 1.
    library.SetEmpresa(1);
    EXPECT_EQ(sessionCompany(library.DBXConnection), 1.0);

    // Closing ends the session and with it the role, the date format and the company, so what the
    // checks find after the second open() can come only from the handler having run again.
    library.DBXConnection.close();
    library.DBXConnection.open();
    EXPECT_TRUE(roleEnabled(library.DBXConnection));
    EXPECT_EQ(sessionDateText(library.DBXConnection), "03/12/2026");
    EXPECT_EQ(sessionCompany(library.DBXConnection), 2.0);
}

TEST(GlobalLibraryTest, CompanySwitchOnAClosedConnectionReachesTheCaller) {
    TGlobal_Library library(plantConfiguration());
    EXPECT_THROW(library.SetEmpresa(1), data::DataError);
}

TEST(GlobalLibraryTest, FailingRoleStatementStopsTheLanguageAndCompanyStatements) {
    // The right password with one letter added is sure to differ from it, whatever the plant's
    // password is.
    const QString wrongRolePassword = QString::fromStdString(plant().rolePassword()) + "x";
    TGlobal_Library library(withRolePassword(wrongRolePassword));
    // A connection without a handler of its own stays open when the handler, called by hand below,
    // fails. The session can then still be asked what was left undone, which the library's own
    // connection would not allow, as it is closed after such a failure.
    data::Connection connection;
    test::loginWithoutSetUp(connection);
    // Gives the company statement a value to work with, so a handler that carried on after the
    // failed role would have everything it needs.
    connection.setParameter(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("7"));
    connection.open();
    try {
        library.DBXConnectionAfterConnect(connection);
        FAIL() << "no error";
    } catch (const plantdb::DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01979");
        // The database's error passes through to the caller, so its text must not carry the
        // password that was tried.
        EXPECT_FALSE(contains(error.what(), wrongRolePassword));
    }
    EXPECT_FALSE(roleEnabled(connection));
    // The date format of a new session shows that the language statements did not run after the
    // failed role statement.
    EXPECT_EQ(sessionDateText(connection), "03-DEC-26");
}

TEST(GlobalLibraryTest, FailingRoleStatementReachesWhoeverOpensTheConnection) {
    TGlobal_Library library(withRolePassword(QString::fromStdString(plant().rolePassword()) + "x"));
    login(library, QStringLiteral("1"));
    // The handler's exception leaves through open(), and the connection must end up closed, not
    // open without its role.
    EXPECT_THROW(library.DBXConnection.open(), plantdb::DatabaseError);
    EXPECT_FALSE(library.DBXConnection.isOpen());
}

// Gives the role another password for one test, and the plant's back afterwards.
class OtherRolePassword {
public:
    // Changes the password in the plant file through a database object of its own. The plant is
    // shared by the whole program, so until the destructor runs the new password holds for other
    // sessions on it too.
    explicit OtherRolePassword(const std::string& password) {
        plantdb::Database(plant().path()).setRolePassword("QUIRA_USER", password);
    }
    ~OtherRolePassword() {
        plantdb::Database(plant().path()).setRolePassword("QUIRA_USER", plant().rolePassword());
    }
    // A copy would put the plant's password back when it is destroyed, while the original still
    // needs the other one.
    OtherRolePassword(const OtherRolePassword&) = delete;
    OtherRolePassword& operator=(const OtherRolePassword&) = delete;
};

// Characters that mean something to SQL or to the parameter parser are part of the password.
TEST(GlobalLibraryTest, RolePasswordIsTakenWholeWhateverItHolds) {
    // Holds spaces, a colon as in a named parameter, a single quote, a statement end, both comment
    // forms, a backslash and a letter outside ASCII. The double quote is left out because the
    // library refuses it, as RefusedRolePasswordTest shows.
    const std::string password = "a b:c';-- /*x*/ \\ ç";
    // Declared before the library, so it is destroyed after it: the plant's password comes back
    // once the session is gone.
    const OtherRolePassword other(password);
    TGlobal_Library library(withRolePassword(QString::fromStdString(password)));
    login(library, QStringLiteral("1"));
    library.DBXConnection.open();
    EXPECT_TRUE(roleEnabled(library.DBXConnection));
    EXPECT_EQ(sessionCompany(library.DBXConnection), 1.0);
}

// A role password the library must turn down by itself, and a part of the message it gives.
struct RefusedCase {
    const char* name;
    const char* rolePassword;  // nullptr: not configured
    const char* message;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedRolePasswordTest : public testing::TestWithParam<RefusedCase> {};

// Tries the refusal twice: first by calling the handler on a session that is already open, which
// can be inspected afterwards, then through the library's own open(), which has to fail and leave
// the connection closed.
TEST_P(RefusedRolePasswordTest, IsAnErrorBeforeAnyStatementRuns) {
    const QString rolePassword =
        GetParam().rolePassword == nullptr ? QString() : QString::fromUtf8(GetParam().rolePassword);
    TGlobal_Library library(withRolePassword(rolePassword));
    data::Connection connection;
    test::loginWithoutSetUp(connection);
    connection.open();
    try {
        library.DBXConnectionAfterConnect(connection);
        FAIL() << "no error";
    } catch (const CoreError& error) {
        EXPECT_TRUE(contains(error.what(), QString::fromUtf8(GetParam().message))) << error.what();
        // An empty text is contained in any message, so the check for a leaked password makes
        // sense only for a password that has characters.
        if (!rolePassword.isEmpty()) {
            EXPECT_FALSE(contains(error.what(), rolePassword)) << error.what();
        }
    }
    EXPECT_FALSE(roleEnabled(connection));
    EXPECT_EQ(sessionDateText(connection), "03-DEC-26");

    login(library, QStringLiteral("1"));
    EXPECT_THROW(library.DBXConnection.open(), CoreError);
    EXPECT_FALSE(library.DBXConnection.isOpen());
}

// In Oracle's syntax a double quote ends a quoted password, so the "DoubleQuote" value would close
// it early and go on as further SQL text. Missing and empty passwords share one message.
INSTANTIATE_TEST_SUITE_P(Values, RefusedRolePasswordTest,
                         testing::Values(RefusedCase{"Missing", nullptr, "role password is not configured"},
                                         RefusedCase{"Empty", "", "role password is not configured"},
                                         RefusedCase{"DoubleQuote", "x\" IDENTIFIED BY \"y",
                                                     "contains a double quote"},
                                         RefusedCase{"OnlyADoubleQuote", "\"", "contains a double quote"}),
                         r10::test::RowName());

TEST(GlobalLibraryTest, OracleDriverIsRefusedAtOpen) {
    PluginConfiguration configuration = plantConfiguration();
    // Replaces the driver alone and keeps the valid role password, so the refusal can come only
    // from the driver. It is raised by the data layer as a DataError, not as the CoreError of a
    // bad configuration.
    configuration.setDriverName(QStringLiteral("Ora"));
    TGlobal_Library library(configuration);
    login(library, QStringLiteral("1"));
    try {
        library.DBXConnection.open();
        FAIL() << "no error";
    } catch (const data::DataError& error) {
        EXPECT_TRUE(contains(error.what(), QStringLiteral("Oracle client"))) << error.what();
    }
    EXPECT_FALSE(library.DBXConnection.isOpen());
}

}  // namespace
}  // namespace r10::core
