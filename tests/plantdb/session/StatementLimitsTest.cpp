// Statements at and beyond the bounds of what one statement may hold: long chains of operators,
// deep nesting, long set-operator chains and FROM lists, many parameters, bytes SQLite must not
// see. At the bound a statement runs; beyond it the session refuses it with ORA-03001 (or
// ORA-00911) at the place it goes beyond, never a crash or SQLite's own failure (ORA-00600).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/Session.h"
#include "plantdb/TranslationCache.h"
#include "plantdb/dialect/parser/Limits.h"
#include "tests/support/RowNames.h"

namespace plantdb {
namespace {

using namespace std::string_literals;

constexpr const char* kUser = "limites";
constexpr const char* kPassword = "senha-dos-limites";

// times must not be negative, as the cast in reserve would turn it into a huge size. Zero gives an
// empty string, so a chain builder called with one term returns just its opening text.
std::string repeated(const std::string& text, int times) {
    std::string result;
    result.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// SELECT 1+1+...+1 X FROM DUAL with n terms.
std::string sum(int terms) {
    // The nth "+" stands in column 7 + 2n, after the eight characters of "SELECT 1", so the 1000th
    // is in column 2007. A sum of 999 terms has 998 operators: 999 levels of expression and one
    // for the query make 1000.
    return "SELECT 1" + repeated("+1", terms - 1) + " X FROM DUAL";
}
std::string orChain(int terms) {
    // The first term is true and the others false, so the statement returns its row whatever the
    // length. The nth OR stands in column 25 + 7n, so column 7018 is the 999th. It counts one less
    // than for "+" because each operand is itself a comparison, one level deeper than a literal.
    return "SELECT 1 X FROM DUAL WHERE 1=1" + repeated(" OR 1=0", terms - 1);
}
std::string concatenation(int terms) {
    // The nth "||" stands in column 5 + 7n, so the refusal at column 7005 is the 1000th operator,
    // the same depth as for "+".
    return "SELECT 'a'" + repeated(" || 'a'", terms - 1) + " X FROM DUAL";
}
std::string unionAll(int branches) {
    return "SELECT 1 X FROM DUAL" + repeated(" UNION ALL SELECT 1 X FROM DUAL", branches - 1);
}
std::string parentheses(int levels) {
    // With 94 levels the refusal is at column 102, the "1" inside them: 7 characters of "SELECT "
    // and 94 parentheses come before it.
    return "SELECT " + repeated("(", levels) + "1" + repeated(")", levels) + " X FROM DUAL";
}
std::string signs(int levels) {
    // The space after each sign is needed, since "--" would start an SQL comment and swallow the
    // rest of the line. The 48th sign is in column 7 + 2 * 48 - 1 = 102.
    return "SELECT " + repeated("- ", levels) + "1 X FROM DUAL";
}
std::string negations(int levels) {
    // An even number of NOTs leaves 1=1 true and the statement returns its row. A case that runs
    // with an odd number would return none and fail the check for rows. The 91 NOTs of the refused
    // case end at column 391, and column 394 is the right operand of 1=1.
    return "SELECT 1 X FROM DUAL WHERE " + repeated("NOT ", levels) + "1=1";
}
std::string inlineViews(int levels) {
    // The nth inner SELECT begins in column 15n + 1. The refusal at column 218 is the "*" of the
    // 14th, whose SELECT is in column 211, although the refused case nests 16.
    return "SELECT * FROM " + repeated("(SELECT * FROM ", levels) + "DUAL" + repeated(")", levels);
}
std::string existsChain(int levels) {
    // Each level adds 33 characters after the first 27, so column 406 is the "1" selected by the
    // 12th subquery: 27 + 11 * 33 + 16.
    return "SELECT 1 X FROM DUAL WHERE " + repeated("EXISTS (SELECT 1 FROM DUAL WHERE ", levels) + "1=1" +
           repeated(")", levels);
}
std::string scalarQueries(int levels) {
    return "SELECT " + repeated("(SELECT ", levels) + "1" + repeated(" FROM DUAL)", levels) + " X FROM DUAL";
}
std::string cases(int levels) {
    // Each level adds 19 characters after the first 7. Column 362 is 7 + 18 * 19 + 13, the right
    // operand of the 1=1 in the 19th WHEN.
    return "SELECT " + repeated("CASE WHEN 1=1 THEN ", levels) + "1" + repeated(" END", levels) +
           " X FROM DUAL";
}
std::string decodes(int levels) {
    return "SELECT " + repeated("DECODE(1, 1, ", levels) + "1" + repeated(", 2)", levels) + " X FROM DUAL";
}
std::string decodesInFirstArgument(int levels) {
    // Each DECODE(1, 1, 1, 2) yields 1, which the level around it compares in turn. The nth DECODE
    // begins in column 7n + 1, so column 666 is the 95th, well inside the 120 of the refused case.
    return "SELECT " + repeated("DECODE(", levels) + "1" + repeated(", 1, 1, 2)", levels) + " X FROM DUAL";
}
std::string fromList(int items) {
    // DUAL has one row, so the cross join of all the items still gives one row.
    return "SELECT 1 X FROM DUAL" + repeated(", DUAL", items - 1);
}
std::string parameterList(int count) {
    // The names run from :P1 without gaps and match those that parameterValues(count) binds. :P1
    // holds 1, so the IN is true and the statement returns its row.
    std::string text = "SELECT 1 X FROM DUAL WHERE 1 IN (:P1";
    for (int i = 2; i <= count; ++i)
        text += ", :P" + std::to_string(i);
    return text + ")";
}
Parameters parameterValues(int count) {
    Parameters values;
    for (int i = 1; i <= count; ++i)
        values.push_back({"P" + std::to_string(i), std::int64_t{i}});
    return values;
}

struct LimitCase {
    std::string name;
    // Two cases hold a NUL byte, written with the s suffix so that the literal's full length is
    // kept; a plain C string would end there. In SELECT 'a\0b' the quote is in column 8 and the
    // NUL in column 10.
    std::string statement;
    Parameters parameters;
    std::string code;  // empty when the statement runs
    int column = 0;    // every statement is one line
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The name alone
// keeps statements of hundreds of thousands of characters out of the output.
void PrintTo(const LimitCase& row, std::ostream* os) {
    *os << row.name;
}

LimitCase runs(std::string name, std::string statement, Parameters parameters = {}) {
    return {std::move(name), std::move(statement), std::move(parameters), "", 0};
}
LimitCase refused(std::string name, std::string statement, const char* code, int column,
                  Parameters parameters = {}) {
    return {std::move(name), std::move(statement), std::move(parameters), code, column};
}

// One database and one session for every test: logging in is deliberately slow.
class LimitsSession : public ::testing::Test {
protected:
    // GoogleTest calls this once per test suite, and each instantiation of StatementLimits is a
    // suite of its own, so each gets a new folder, database and session. The order matters: the
    // file must exist before the user is added, and the user before the session logs in.
    static void SetUpTestSuite() {
        // The random part keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("plantdb-limits-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / "plant.db").string();
        Database::create(path);
        Database(path).addUser(kUser, kPassword);
        session_ = std::make_unique<Session>(path, kUser, kPassword);
    }
    static void TearDownTestSuite() {
        // The session goes first, because Windows does not delete a file that is still open.
        session_.reset();
        std::filesystem::remove_all(folder_);
    }

    static std::filesystem::path folder_;
    // Static because GoogleTest makes a new fixture object for each test. The suites share this
    // one variable, which works because they run one after another and each teardown empties it
    // before the next setup.
    static std::unique_ptr<Session> session_;
};

std::filesystem::path LimitsSession::folder_;
std::unique_ptr<Session> LimitsSession::session_;

class StatementLimits : public LimitsSession, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(StatementLimits, RunsAtTheBoundAndIsRefusedBeyondIt) {
    const LimitCase& row = GetParam();
    try {
        const ResultSet result = session_->execute(row.statement, row.parameters);
        // Reaching this line means nothing was thrown, so a case that expects a refusal fails
        // here. A case that should run but throws fails below instead, as its empty code matches
        // no error code.
        EXPECT_TRUE(row.code.empty()) << "ran";
        EXPECT_FALSE(result.rows.empty());
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), row.code) << error.what();
        EXPECT_EQ(error.line(), 1) << error.what();
        EXPECT_EQ(error.column(), row.column) << error.what();
    }
}

// Each operator of a chain is one more level of the tree; the statement's query is one more.
INSTANTIATE_TEST_SUITE_P(
    Chains, StatementLimits,
    ::testing::Values(runs("Sum999Terms", sum(999)), refused("Sum1000Terms", sum(1000), "ORA-03001", 1),
                      // The 1000th "+" makes the expression 1001 levels deep.
                      refused("Sum50000Terms", sum(50000), "ORA-03001", 2007),
                      runs("Or998Terms", orChain(998)),
                      refused("Or60000Terms", orChain(60000), "ORA-03001", 7018),
                      // More operands than one SQLite call takes.
                      runs("Concatenation999Terms", concatenation(999)),
                      refused("Concatenation60000Terms", concatenation(60000), "ORA-03001", 7005)),
    r10::test::RowName());

// The nth SELECT begins in column 31n - 30, so the 501st is in column 15501. With 15000 branches
// the refusal is at the 999th UNION instead, since the nth UNION is in column 31n - 9 and 31 * 999
// - 9 = 30960.
INSTANTIATE_TEST_SUITE_P(SetOperators, StatementLimits,
                         ::testing::Values(runs("UnionAll500Branches", unionAll(500)),
                                           // The 501st SELECT.
                                           refused("UnionAll501Branches", unionAll(501), "ORA-03001", 15501),
                                           refused("UnionAll15000Branches", unionAll(15000), "ORA-03001",
                                                   30960)),
                         r10::test::RowName());

// Nesting SQLite's parser takes; beyond it the first part that goes too deep is named. A DECODE
// is a CASE: nested in a result it costs SQLite's parser more than nested in its first argument.
INSTANTIATE_TEST_SUITE_P(
    Nesting, StatementLimits,
    ::testing::Values(
        runs("Parentheses93", parentheses(93)), refused("Parentheses94", parentheses(94), "ORA-03001", 102),
        runs("Signs47", signs(47)), refused("Signs48", signs(48), "ORA-03001", 102),
        runs("Negations90", negations(90)), refused("Negations91", negations(91), "ORA-03001", 394),
        runs("InlineViews13", inlineViews(13)), refused("InlineViews16", inlineViews(16), "ORA-03001", 218),
        runs("Exists11", existsChain(11)), refused("Exists12", existsChain(12), "ORA-03001", 406),
        runs("ScalarQueries18", scalarQueries(18)),
        refused("ScalarQueries19", scalarQueries(19), "ORA-03001", 160), runs("Cases18", cases(18)),
        refused("Cases19", cases(19), "ORA-03001", 362), runs("Decodes18", decodes(18)),
        refused("Decodes19", decodes(19), "ORA-03001", 255),
        runs("DecodesInFirstArgument89", decodesInFirstArgument(89)),
        refused("DecodesInFirstArgument120", decodesInFirstArgument(120), "ORA-03001", 666)),
    r10::test::RowName());

// From the second on, the nth FROM item begins in column 6n + 11, which gives 401 for the 65th.
// For the parameters, the text up to the end of :P32766 is 283819 characters; a comma and a space
// follow, so the next colon is in column 283822.
INSTANTIATE_TEST_SUITE_P(Lists, StatementLimits,
                         ::testing::Values(runs("FromList64", fromList(64)),
                                           // The 65th item.
                                           refused("FromList4000", fromList(4000), "ORA-03001", 401),
                                           runs("Parameters32766", parameterList(32766),
                                                parameterValues(32766)),
                                           // The first use of :P32767.
                                           refused("Parameters32767", parameterList(32767), "ORA-03001",
                                                   283822, parameterValues(32767))),
                         r10::test::RowName());

// SQLite ends a text at a NUL byte.
INSTANTIATE_TEST_SUITE_P(
    Bytes, StatementLimits,
    ::testing::Values(refused("NulInStringLiteral", "SELECT 'a\0b' X FROM DUAL"s, "ORA-00911", 10),
                      refused("NulInQuotedName", "SELECT 1 \"a\0b\" FROM DUAL"s, "ORA-00911", 12)),
    r10::test::RowName());

// Statements nesting every construct the printer writes, one branch at a time deep: whatever
// the translator accepts, SQLite parses.
class NestingGenerator {
public:
    // The seed repeats the same statements within one build only: the standard leaves open how
    // uniform_int_distribution maps the engine's numbers, and in which order the operands of a "+"
    // chain draw theirs.
    explicit NestingGenerator(unsigned seed) : random_(seed) {}

    std::string statement() {
        return "SELECT " + value(pick(10, 60)) + " X FROM DUAL WHERE " + condition(pick(1, 8));
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Half the parts go on deep, the others stop at once, so the text stays small.
    std::string part(int depth) { return value(pick(0, 1) == 0 ? depth - 1 : std::min(1, depth - 1)); }
    // The depth falls on each call, so the recursion ends. From 8 it goes on to 7 or drops to 1;
    // from 1 both choices give 0.
    std::string test(int depth) { return condition(pick(0, 1) == 0 ? depth - 1 : std::min(1, depth - 1)); }

    std::string value(int depth) {
        if (depth <= 0) {
            const char* leaves[] = {"1", "'a'", "DUMMY", "NULL", "2.5"};
            return leaves[pick(0, 4)];
        }
        switch (pick(0, 15)) {
            case 0:
                return "(" + part(depth) + ")";
            case 1:
                // The space keeps two nested signs from becoming "--", the start of an SQL
                // comment.
                return "- " + part(depth);
            case 2:
                // Without parentheses the parts regroup by operator precedence, so the parsed tree
                // can differ in shape from the generator's own nesting.
                return part(depth) + " + " + part(depth);
            case 3:
                return part(depth) + " || " + part(depth);
            case 4:
                return "NVL(" + part(depth) + ", " + part(depth) + ")";
            case 5:
                return "DECODE(" + part(depth) + ", 1, " + part(depth) + ", " + part(depth) + ")";
            case 6:
                return "CASE WHEN " + test(depth) + " THEN " + part(depth) + " ELSE " + part(depth) + " END";
            case 7:
                return "(SELECT " + part(depth) + " FROM DUAL WHERE " + test(depth) + ")";
            case 8:
                return "SUBSTR(" + part(depth) + ", 1, " + part(depth) + ")";
            case 9:
                return "UPPER(" + part(depth) + ")";
            case 10:
                return part(depth) + " * (" + part(depth) + " - " + part(depth) + ")";
            case 11:
                // The inner column is named DUMMY so that a DUMMY leaf inside MAX still finds a
                // column in this derived table.
                return "(SELECT MAX(" + part(depth) + ") FROM (SELECT " + part(depth) + " DUMMY FROM DUAL))";
            case 12:
                return "TO_CHAR(" + part(depth) + ")";
            case 13:
                return "CASE " + part(depth) + " WHEN " + part(depth) + " THEN " + part(depth) + " END";
            case 14:
                return "LENGTH(" + part(depth) + ")";
            default:
                return "- (" + part(depth) + ")";
        }
    }

    std::string condition(int depth) {
        if (depth <= 0)
            return "1 = 1";
        switch (pick(0, 6)) {
            case 0:
                return "NOT " + test(depth);
            case 1:
                return "(" + test(depth) + " OR " + test(depth) + ")";
            case 2:
                return test(depth) + " AND " + test(depth);
            case 3:
                return part(depth) + " IN (" + part(depth) + ", " + part(depth) + ")";
            case 4:
                return "EXISTS (SELECT 1 FROM DUAL WHERE " + test(depth) + ")";
            case 5:
                return part(depth) + " BETWEEN " + part(depth) + " AND " + part(depth);
            default:
                return part(depth) + " LIKE " + part(depth);
        }
    }

    std::mt19937 random_;
};

TEST_F(LimitsSession, DeepStatementsRunOrAreRefusedBeforeSqlite) {
    NestingGenerator generator(20261215);
    int ran = 0;
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string statement = generator.statement();
        try {
            // The rows are not looked at, as the random WHERE may well be false.
            session_->execute(statement);
            ++ran;
        } catch (const DatabaseError& error) {
            // The statement is printed because the seed alone may not reproduce it elsewhere.
            // Codes other than ORA-03001 pass uncounted, so ran and refused need not add up to
            // 2000.
            ASSERT_NE(error.code(), "ORA-00600") << error.what() << "\n" << statement;
            if (error.code() == "ORA-03001")
                ++refused;
        }
    }
    // Both sides of the bound are reached.
    EXPECT_GT(ran, 0);
    EXPECT_GT(refused, 0);
}

// The bounds the translator keeps are within those of the SQLite library the session runs on.
TEST(SqliteLimits, AreNoLowerThanTheTranslatorsBounds) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // A negative new value makes sqlite3_limit return the current limit without changing it.
    EXPECT_GE(sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, -1), dialect::kMaxDepth);
    EXPECT_GE(sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, -1), dialect::kMaxCompoundTerms);
    EXPECT_GE(sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, -1),
              static_cast<int>(dialect::kMaxFunctionArguments));
    EXPECT_GE(sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, -1), static_cast<int>(dialect::kMaxParameters));
    sqlite3_close(db);
}

// The cache keeps the texts used last: a text used again stays, the one used longest ago goes.
TEST(TranslationCacheCapacity, DropsTheTextUsedLeastRecently) {
    TranslationCache cache(catalog::Catalog::plant(), dialect::Engine::Sqlite, 2);
    const auto first = cache.translate("SELECT 1 X FROM DUAL");
    const auto second = cache.translate("SELECT 2 X FROM DUAL");
    // This use makes "SELECT 2" the oldest of the two entries, so the third text pushes that one
    // out and not "SELECT 1".
    EXPECT_EQ(cache.translate("SELECT 1 X FROM DUAL"), first);
    cache.translate("SELECT 3 X FROM DUAL");
    EXPECT_EQ(cache.size(), 2U);
    EXPECT_EQ(cache.translate("SELECT 1 X FROM DUAL"), first);
    // The text is translated afresh, and the result must differ from the one held since before it
    // was dropped. This in turn pushes out "SELECT 3", leaving the size at 2.
    EXPECT_NE(cache.translate("SELECT 2 X FROM DUAL"), second);
    EXPECT_EQ(cache.size(), 2U);
}

}  // namespace
}  // namespace plantdb
