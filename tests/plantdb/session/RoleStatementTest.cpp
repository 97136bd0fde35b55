// The role statement every program builds: the password reaches the role exactly as given, whatever it
// holds, and a role or password the statement cannot carry is refused before any statement runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>

#include "plantdb/Database.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/Session.h"

namespace plantdb {
namespace {

// Checks both outcomes of building a role statement. A password that can be carried is stored on
// the role of a new database, put through setRoleStatement and executed in a logged-in session, so
// the role turns on only if the text read back equals the one stored. A password or role name that
// cannot be carried must end in std::invalid_argument while the text is being built, so those
// cases need no database or session.
struct CarriedCase {
    const char* name;
    std::string password;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its reports,
// instead of dumping the bytes of the struct.
void PrintTo(const CarriedCase& row, std::ostream* out) {
    *out << row.name;
}

class CarriedPasswordTest : public ::testing::TestWithParam<CarriedCase> {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("plantdb-role-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "plant.db").string();
        Database::create(path_);
        // The connection is local to SetUp, so it is gone before the test body opens its session
        // on the same file.
        Database database(path_);
        database.addUser("TESTE", "senha");
        database.setRolePassword("QUIRA_USER", GetParam().password);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_P(CarriedPasswordTest, EnablesTheRole) {
    Session session(path_, "TESTE", "senha");
    // The password goes in twice by different routes: raw through setRolePassword, and here inside
    // SQL text. Any escape, trim or cut on this route would make the two differ.
    session.execute(setRoleStatement("QUIRA_USER", GetParam().password));
    EXPECT_TRUE(session.roleEnabled());
}

// Each value holds something SQL text gives a meaning to: "a; DROP" could end the statement, ":P1"
// could become a parameter and "-- x" could hide the closing quote.
INSTANTIATE_TEST_SUITE_P(
    Passwords, CarriedPasswordTest,
    ::testing::Values(CarriedCase{"Plain", "Papel#2026"}, CarriedCase{"SingleQuote", "it's"},
                      CarriedCase{"StatementEnd", "a; DROP"}, CarriedCase{"LineComment", "-- x"},
                      CarriedCase{"BlockComment", "/* x */"}, CarriedCase{"Parameter", ":P1"},
                      CarriedCase{"Blanks", "  two words  "}, CarriedCase{"LineBreak", "line\nbreak"},
                      CarriedCase{"Accented", "pão de açúcar"}),
    [](const auto& row) { return std::string(row.param.name); });

struct RefusedCase {
    const char* name;
    std::string role;
    std::string password;
    const char* message;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedRoleStatementTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRoleStatementTest, SaysWhyWithoutThePassword) {
    const RefusedCase& row = GetParam();
    try {
        setRoleStatement(row.role, row.password);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), row.message);
        // Searching for an empty string succeeds at position 0, so the EmptyPassword case would
        // fail this check whatever the message said.
        if (!row.password.empty()) {
            EXPECT_EQ(std::string(error.what()).find(row.password), std::string::npos);
        }
    }
}

// The NUL case passes its length, 3, because a string built from the literal alone would stop at
// the NUL and hold just "a".
INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedRoleStatementTest,
    ::testing::Values(
        RefusedCase{"EmptyPassword", "QUIRA_USER", "", "the role password is empty"},
        RefusedCase{"DoubleQuote", "QUIRA_USER", "x\" IDENTIFIED BY \"y",
                    "the role password contains a double quote, which the role statement cannot carry"},
        RefusedCase{"Nul", "QUIRA_USER", std::string("a\0b", 3),
                    "the role password contains a NUL character, which the role statement cannot carry"},
        RefusedCase{"EmptyRole", "", "segredo", "the role name \"\" is not a plain name"},
        RefusedCase{"RoleStartsWithADigit", "1ROLE", "segredo",
                    "the role name \"1ROLE\" is not a plain name"},
        RefusedCase{"RoleWithABlank", "QUIRA USER", "segredo",
                    "the role name \"QUIRA USER\" is not a plain name"},
        RefusedCase{"RoleWithAStatement", "R IDENTIFIED BY x; DROP", "segredo",
                    "the role name \"R IDENTIFIED BY x; DROP\" is not a plain name"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace plantdb
