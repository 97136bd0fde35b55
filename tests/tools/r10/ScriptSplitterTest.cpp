/*
 * Checks how an SQL script is cut into statements and how the place of each one is found.
 * splitScript either returns the statements as a list or hands each to a callback that can stop
 * it; every statement carries its text and the line where that text begins. statementStart works
 * from such a statement and gives the line and column of its first word, past any comments kept in
 * the text. Lines and columns count from 1, and lines count from the start of the script, not of
 * the statement.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RowNames.h"
#include "tools/r10/ScriptSplitter.h"

namespace r10::tools {
namespace {

// One script and the statements it must give, each as its text and the line of the script where
// that text begins.
struct SplitCase {
    const char* name;
    const char* script;
    std::vector<ScriptStatement> expected;
};

// gtest calls this to describe a parameter in its messages; the name says more than a dump of the
// struct.
void PrintTo(const SplitCase& row, std::ostream* out) {
    *out << row.name;
}

class ScriptSplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ScriptSplitterTest, SplitsIntoStatements) {
    const auto& c = GetParam();
    const auto statements = splitScript(c.script);
    // Must stop the test on a difference, because the loop indexes both lists with the same i.
    ASSERT_EQ(statements.size(), c.expected.size());
    for (std::size_t i = 0; i < statements.size(); ++i) {
        EXPECT_EQ(statements[i].text, c.expected[i].text) << "statement " << i;
        EXPECT_EQ(statements[i].firstLine, c.expected[i].firstLine) << "statement " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptSplitterTest,
    ::testing::Values(
        SplitCase{"SemicolonEndsALine",
                  "SELECT 1 FROM DUAL;\nSELECT 2\n  FROM DUAL;\n",
                  {{"SELECT 1 FROM DUAL", 1}, {"SELECT 2\n  FROM DUAL", 2}}},
        SplitCase{"SlashLine",
                  "SELECT 1\nFROM DUAL\n/\nSELECT 2 FROM DUAL\n /\n",
                  {{"SELECT 1\nFROM DUAL\n", 1}, {"SELECT 2 FROM DUAL\n", 4}}},
        SplitCase{"LastStatementWithoutTerminator", "SELECT 1 FROM DUAL", {{"SELECT 1 FROM DUAL", 1}}},
        SplitCase{"BlockKeepsItsSemicolons",
                  "BEGIN QUIRA.SET_NLS_PARAMETERS; END;\nbegin\n  x;\n  y(1);\nend;\nSELECT 1 FROM DUAL;",
                  {{"BEGIN QUIRA.SET_NLS_PARAMETERS; END;", 1},
                   {"begin\n  x;\n  y(1);\nend;", 2},
                   {"SELECT 1 FROM DUAL", 6}}},
        SplitCase{"SemicolonInsideLiteralOrComment",
                  "SELECT 'a;\nb;' FROM DUAL -- c;\n;\nSELECT 1 /* x;\n*/ FROM DUAL;",
                  {{"SELECT 'a;\nb;' FROM DUAL -- c;\n", 1}, {"SELECT 1 /* x;\n*/ FROM DUAL", 4}}},
        SplitCase{"SemicolonInTrailingComment",
                  "SELECT 1 FROM DUAL; -- a;b\nSELECT 2 FROM DUAL;",
                  {{"SELECT 1 FROM DUAL", 1}, {"SELECT 2 FROM DUAL", 2}}},
        SplitCase{"CommentsAndBlanksAloneAreDropped", "-- heading\n\n/* note */\n;\n  \n", {}},
        SplitCase{"WindowsLineBreaks",
                  "SELECT 1 FROM DUAL;\r\nSELECT 2 FROM DUAL;\r\n",
                  {{"SELECT 1 FROM DUAL", 1}, {"SELECT 2 FROM DUAL", 2}}},
        SplitCase{"CarriageReturnEndsALineComment",
                  "SELECT 1 -- c\rFROM DUAL;\nSELECT 2 FROM DUAL;",
                  {{"SELECT 1 -- c\rFROM DUAL", 1}, {"SELECT 2 FROM DUAL", 2}}},
        SplitCase{"LeadingCommentLinesOnlyMoveTheFirstLine",
                  "-- a\n\n/* b */\nSELECT 1 FROM DUAL;",
                  {{"SELECT 1 FROM DUAL", 4}}},
        SplitCase{"CommentThatGoesOnIntoTheStatementStaysWithIt",
                  "-- a\n/* b\n c; */ SELECT 1 FROM DUAL;",
                  {{"/* b\n c; */ SELECT 1 FROM DUAL", 2}}},
        SplitCase{"LiteralWithDoubledQuotesAcrossLines",
                  "SELECT 'a''\n'';\n' X FROM DUAL;\nSELECT \"B;\n\" FROM DUAL;",
                  {{"SELECT 'a''\n'';\n' X FROM DUAL", 1}, {"SELECT \"B;\n\" FROM DUAL", 4}}}),
    r10::test::RowName());

// A script of a million blank and comment lines before its statement splits at once: the work per line
// does not grow with the lines before it, and none of them is held.
TEST(ScriptSplitterSizeTest, LinesBeforeAStatementCostTheSameEach) {
    constexpr int kLines = 1'000'000;
    std::string script;
    // Alternates blank and comment lines, so both kinds of skipped line are covered in equal
    // number.
    for (int i = 0; i < kLines; ++i)
        script += i % 2 == 0 ? "\n" : "-- note\n";
    script += "SELECT 1 FROM DUAL;\n";
    const auto statements = splitScript(script);
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0].text, "SELECT 1 FROM DUAL");
    EXPECT_EQ(statementStart(statements[0]), (ScriptPosition{kLines + 1, 1}));
}

// Statements are handed over as they end, and none after the taker says stop: a failing statement
// of r10 sql ends the run without the rest of the script being split.
TEST(ScriptSplitterHandOverTest, StopsWhenTheTakerSaysSo) {
    std::vector<std::string> taken;
    const bool ranAll = splitScript("SELECT 1 FROM DUAL;\nSELECT 2 FROM DUAL;\nSELECT 3 FROM DUAL;\n",
                                    [&](ScriptStatement&& statement) {
                                        // Stores the statement before deciding: after the first
                                        // the size is 1 and the split goes on, after the second it
                                        // is 2 and the answer is false. The third is never handed
                                        // over.
                                        taken.push_back(statement.text);
                                        return taken.size() < 2;
                                    });
    EXPECT_FALSE(ranAll);
    EXPECT_EQ(taken, (std::vector<std::string>{"SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL"}));
    // The result is true when the callback never asked to stop.
    EXPECT_TRUE(splitScript("SELECT 1 FROM DUAL;", [](ScriptStatement&&) { return true; }));
}

struct StartCase {
    const char* name;
    const char* script;
    ScriptPosition start;  // of the first statement
};

void PrintTo(const StartCase& row, std::ostream* out) {
    *out << row.name;
}

class StatementStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StatementStartTest, IsTheFirstWordAfterBlanksAndComments) {
    const auto statements = splitScript(GetParam().script);
    // front() must not be called on an empty list, so the test ends here if nothing was split off.
    ASSERT_FALSE(statements.empty());
    EXPECT_EQ(statementStart(statements.front()), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, StatementStartTest,
    ::testing::Values(StartCase{"FirstColumn", "SELECT 1 FROM DUAL;", {1, 1}},
                      StartCase{"AfterBlankLinesAndIndent", "\n\n   SELECT 1/0 FROM DUAL;", {3, 4}},
                      StartCase{"AfterComments", "-- a;\n/* b\n c */ SELECT 1 FROM DUAL;", {3, 7}},
                      StartCase{"ColumnsCountCharacters", "/* ção */ SELECT 1 FROM DUAL;", {1, 11}}),
    r10::test::RowName());

TEST(StatementStartTest, OfALaterStatementIsCountedFromTheScriptStart) {
    const auto statements = splitScript("SELECT 1 FROM DUAL;\n\t\n  BEGIN x; END;\n/\n-- c\nSELECT 2\n");
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(statementStart(statements[1]), (ScriptPosition{3, 3}));
    EXPECT_EQ(statementStart(statements[2]), (ScriptPosition{6, 1}));
}

}  // namespace
}  // namespace r10::tools
