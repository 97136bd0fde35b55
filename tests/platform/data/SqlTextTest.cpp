/*
 * Checks the two functions that read SQL text without a database. One finds the parameter names in
 * a statement, leaving out colons in literals, quoted identifiers and comments; the other tells
 * from a statement's start whether it returns rows. Both run over tables of cases, and text that
 * breaks off inside a literal or comment gives a result too, not an error.
 */
#include "platform/data/SqlText.h"

#include <gtest/gtest.h>

#include "tests/support/RowNames.h"

namespace r10::data {
namespace {

struct ScanCase {
    const char* what;
    const char* text;
    // In order of first use, each in the spelling of that first use; the comparison is exact, so
    // case matters here.
    QStringList names;
};

// GoogleTest calls this to show a case in its messages, which gives the description and not the
// raw bytes.
void PrintTo(const ScanCase& c, std::ostream* out) {
    *out << c.what;
}

class ParameterNamesTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ParameterNamesTest, FindsTheStatementsParameters) {
    EXPECT_EQ(parameterNames(QString::fromUtf8(GetParam().text)), GetParam().names);
}

// In 'it''s :NAO' the two quotes in the middle stand for one and leave the literal open, so :NAO
// is text and only :SIM counts. In "X := :V" the first colon is followed by "=", not by a name, so
// it yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParameterNamesTest,
    testing::Values(
        ScanCase{"plain", "SELECT * FROM T WHERE A = :A AND B = :Bb", {"A", "Bb"}},
        ScanCase{"same name in any case is one parameter, spelled as first used",
                 "WHERE A = :Chave OR B = :CHAVE AND C = :chave",
                 {"Chave"}},
        ScanCase{"order of first use", "VALUES ( :CHAVE , :DADOS , :chave )", {"CHAVE", "DADOS"}},
        ScanCase{"name characters", "WHERE A = :ID_CAMARA2 AND B = :X$Y#", {"ID_CAMARA2", "X$Y#"}},
        ScanCase{"inside a string literal", "WHERE X = ':NAO' AND Y = :SIM", {"SIM"}},
        ScanCase{"doubled quote keeps the literal open", "WHERE X = 'it''s :NAO' AND Y = :SIM", {"SIM"}},
        ScanCase{"time format literal", "SELECT TO_CHAR(D, 'HH24:MI:SS') FROM T WHERE D > :DESDE", {"DESDE"}},
        ScanCase{"quoted identifier", "SELECT \"A:B\" FROM T WHERE X = :P", {"P"}},
        ScanCase{"line comment", "SELECT 1 -- :NAO here\nFROM T WHERE X = :P", {"P"}},
        ScanCase{"a carriage return ends a line comment", "SELECT 1 -- :NAO\rFROM T WHERE X = :P", {"P"}},
        ScanCase{"block comment over lines", "/* Clausula\n:NAO */ WHERE X = :P", {"P"}},
        ScanCase{"comment markers inside literals",
                 "SELECT '--' || :A || '/*' || :B || '*/' FROM DUAL",
                 {"A", "B"}},
        ScanCase{"assignment is not a parameter", "BEGIN X := :V; END;", {"V"}},
        ScanCase{"a lone colon", "SELECT A : B FROM T", {}},
        ScanCase{"unterminated literal hides the rest", "WHERE X = ':P", {}},
        ScanCase{"unterminated comment hides the rest", "WHERE X = 1 /* :P", {}}),
    r10::test::RowName());

// Leading spaces, comments and opening parentheses are passed over, then the first whole word
// decides: SELECT or WITH in any case. "SELECTED" is another word, and a SELECT later in an INSERT
// does not count.
TEST(ReturnsRows, QueriesAreToldFromOtherStatements) {
    struct Case {
        const char* text;
        bool rows;
    };
    for (const Case& c : {
             Case{"SELECT 1 FROM DUAL", true},
             Case{"  select * from t", true},
             Case{"/* Clausula */\n-- note\n ( SELECT 1 FROM DUAL ) UNION SELECT 2 FROM DUAL", true},
             Case{"WITH X AS (SELECT 1 N FROM DUAL) SELECT N FROM X", true},
             Case{"SELECTED", false},
             Case{"DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave", false},
             Case{"INSERT INTO T (A) SELECT 1 FROM DUAL", false},
             Case{"BEGIN QUIRA.SET_NLS_PARAMETERS; END;", false},
             Case{"SET ROLE QUIRA_USER IDENTIFIED BY \"x\"", false},
             Case{"", false},
         }) {
        EXPECT_EQ(returnsRows(QString::fromUtf8(c.text)), c.rows) << c.text;
    }
}

}  // namespace
}  // namespace r10::data
