// The query-text rules of the lookup dialogs: conditions, case options, the wrapped base statement,
// the search line between the markers, the status line and the order line.
#include <gtest/gtest.h>

#include "lookup/LookupError.h"
#include "lookup/SearchSql.h"
#include "tests/support/RowNames.h"

namespace r10::lookup {
namespace {

// The first two fields are the input from the dialog, the last two the expected condition text and
// the expected value of its :P1 parameter.
struct PredicadoCase {
    const char* searchOperator;
    const char* value;
    const char* text;
    const char* bound;
};

// Shows a row as operator and quoted value, which keeps leading and trailing blanks visible in a
// failure message.
void PrintTo(const PredicadoCase& row, std::ostream* out) {
    *out << row.searchOperator << " '" << row.value << "'";
}

// An empty fixture is enough, since searchCondition depends on nothing but its two arguments.
class PredicadoTest : public testing::TestWithParam<PredicadoCase> {};

// searchCondition returns the two halves of a condition, and a caller has to use both: the text
// with its :P1 and the value to bind there.
TEST_P(PredicadoTest, ConditionTextAndBoundValue) {
    const PredicadoCase& c = GetParam();
    const SearchCondition condition =
        searchCondition(QString::fromUtf8(c.searchOperator), QString::fromUtf8(c.value));
    EXPECT_EQ(condition.text, QString::fromUtf8(c.text));
    EXPECT_EQ(condition.value, QString::fromUtf8(c.bound));
}

// The value is trimmed before any % is added, so " 12 " is bound as "12" and a value of three
// blanks gives the same "%%" as an empty one. Numbers and dates are passed on as typed: "5,5"
// keeps its comma and "05/12/2026" its slashes.
INSTANTIATE_TEST_SUITE_P(OperatorsAndValues, PredicadoTest,
                         testing::Values(PredicadoCase{"Iniciado", "CH", "LIKE :P1", "CH%"},
                                         PredicadoCase{"Finalizado", "  NA ", "LIKE :P1", "%NA"},
                                         PredicadoCase{"Contendo", "União", "LIKE :P1", "%União%"},
                                         PredicadoCase{"Contendo", "", "LIKE :P1", "%%"},
                                         PredicadoCase{"Contendo", "   ", "LIKE :P1", "%%"},
                                         // Wildcards the user types keep their meaning.
                                         PredicadoCase{"Iniciado", "C_N%", "LIKE :P1", "C_N%%"},
                                         PredicadoCase{"=", " 12 ", "= :P1", "12"},
                                         PredicadoCase{"<", "2", "< :P1", "2"},
                                         PredicadoCase{"<=", "05/12/2026", "<= :P1", "05/12/2026"},
                                         PredicadoCase{">", "5,5", "> :P1", "5,5"},
                                         PredicadoCase{">=", "Açúcar", ">= :P1", "Açúcar"},
                                         // Quotes and SQL words stay in the bound value, never in the text.
                                         PredicadoCase{"<>", "x' OR '1'='1", "<> :P1", "x' OR '1'='1"}),
                         r10::test::RowName());

// An unknown operator raises LookupError and does not fall back to a default. This matters for "=
// 1 OR 1 =", which would otherwise become part of the statement itself, where binding gives no
// protection.
TEST(Predicado, RefusesAnOperatorOutsideTheList) {
    for (const char* searchOperator : {"", "LIKE", "= 1 OR 1 =", "contendo", "!="}) {
        EXPECT_THROW(searchCondition(QString::fromUtf8(searchOperator), QStringLiteral("x")), LookupError)
            << searchOperator;
    }
}

// Pairs a case option and a typed text with the full search line and the bound value they have to
// produce.
struct CaseOptionCase {
    CaseOption option;
    const char* text;
    const char* line;
    const char* bound;
};

// Turns the option into a readable word for the messages. The switch has no default branch, so an
// option added later has to be added here as well.
void PrintTo(const CaseOptionCase& row, std::ostream* out) {
    switch (row.option) {
        case CaseOption::Upper:
            *out << "Upper";
            break;
        case CaseOption::Lower:
            *out << "Lower";
            break;
        case CaseOption::Exact:
            *out << "Exact";
            break;
    }
    *out << " '" << row.text << "'";
}

// No shared state here either; the class exists to give TEST_P its parameter type.
class CaseOptionTest : public testing::TestWithParam<CaseOptionCase> {};

// Checks that column and value are converted together. LOWER on the column with a value left in
// capitals would find nothing.
TEST_P(CaseOptionTest, ColumnExpressionAndValueFollowTheCaseOption) {
    const CaseOptionCase& c = GetParam();
    // Contendo is used throughout, so the % on both sides of the bound value comes from the
    // operator and not from the case option.
    const SearchLine search = searchLine(QStringLiteral("Descrição"), c.option, QStringLiteral("Contendo"),
                                         QString::fromUtf8(c.text));
    EXPECT_EQ(search.line, QString::fromUtf8(c.line));
    EXPECT_EQ(search.value, QString::fromUtf8(c.bound));
}

// Lower turns "UNIÃO ÇÕES" into "%união ções%" and wraps the column in LOWER, so the accented
// capitals must be converted as well. Exact writes the bare quoted column, and the comparison then
// depends on letter case.
INSTANTIATE_TEST_SUITE_P(
    AccentedLetters, CaseOptionTest,
    testing::Values(CaseOptionCase{CaseOption::Upper, "união européia",
                                   R"(WHERE UPPER("Descrição") LIKE :P1)", "%UNIÃO EUROPÉIA%"},
                    CaseOptionCase{CaseOption::Lower, "UNIÃO ÇÕES", R"(WHERE LOWER("Descrição") LIKE :P1)",
                                   "%união ções%"},
                    CaseOptionCase{CaseOption::Exact, "União", R"(WHERE "Descrição" LIKE :P1)", "%União%"}),
    r10::test::RowName());

// Checks the quoting alone and then inside a complete line. A name such as Propriedade Rural holds
// a blank and would not be valid SQL without the quotes.
TEST(SearchLine, QuotesTheColumnNameAsAnIdentifier) {
    EXPECT_EQ(quotedIdentifier(QStringLiteral("Propriedade Rural")), QStringLiteral("\"Propriedade Rural\""));
    EXPECT_EQ(quotedIdentifier(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
    EXPECT_EQ(
        searchLine(QStringLiteral("A\"B"), CaseOption::Exact, QStringLiteral("="), QStringLiteral("1")).line,
        QStringLiteral("WHERE \"A\"\"B\" = :P1"));
}

// Serves as the wrapped statement in the tests below and, at the end, as the example of a select
// in which no status column is found.
const QString kPick = QStringLiteral("select 0 SEL, d.sigla from quira_pec.destino_abate d");

// The statement becomes a subquery called T, so conditions and order apply to its result columns
// by the names it gives them. The markers are SQL comments, so the five lines are a complete query
// even before a search or an order is set.
TEST(BaseLines, MultiSelectionWrapsTheStatementInFiveLines) {
    EXPECT_EQ(
        multiSelectionBase(kPick),
        (QStringList{QStringLiteral("SELECT T.*  FROM ("), kPick, QStringLiteral(") T "),
                     QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */")}));
}

// Here the subquery has no alias. The order line comes after its marker, and only when the trimmed
// field name is not empty; three blanks count as no field.
TEST(BaseLines, SingleSelectionAddsTheOrderLineOnlyForAnOrderField) {
    const QStringList base{QStringLiteral("SELECT * FROM ("), kPick, QStringLiteral(")"),
                           QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */")};
    EXPECT_EQ(singleSelectionBase(kPick, QString()), base);
    EXPECT_EQ(singleSelectionBase(kPick, QStringLiteral("   ")), base);
    EXPECT_EQ(singleSelectionBase(kPick, QStringLiteral("  Descrição ")),
              base + QStringList{QStringLiteral("ORDER BY \"Descrição\"")});
}

// Repeated searches must not pile up conditions. After the second call the list still has seven
// lines, with WHERE B where WHERE A was and ORDER BY "SIGLA" still last.
TEST(ReplaceSearchLine, PutsTheLineBetweenTheMarkersAndReplacesAnEarlierOne) {
    QStringList lines = singleSelectionBase(kPick, QStringLiteral("SIGLA"));
    replaceSearchLine(lines, QStringLiteral("WHERE A"));
    const QStringList first{QStringLiteral("SELECT * FROM ("),
                            kPick,
                            QStringLiteral(")"),
                            QStringLiteral("/* Clausula WHERE */"),
                            QStringLiteral("WHERE A"),
                            QStringLiteral("/* Clausula ORDER BY */"),
                            QStringLiteral("ORDER BY \"SIGLA\"")};
    EXPECT_EQ(lines, first);
    replaceSearchLine(lines, QStringLiteral("WHERE B"));
    QStringList second = first;
    // Only this one entry is changed in the copy, so the comparison below also proves that the
    // other six lines are as before.
    second[4] = QStringLiteral("WHERE B");
    EXPECT_EQ(lines, second);
}

// A statement may carry the marker comments itself, here both on one line. The search has to use
// the last ones, which the wrapper added, so the statement at index 1 comes through unchanged.
TEST(ReplaceSearchLine, FindsTheLastMarkersWhenTheStatementHoldsThemToo) {
    const QString withMarkers =
        QStringLiteral("select 1 X from dual /* Clausula WHERE */ /* Clausula ORDER BY */");
    QStringList lines = multiSelectionBase(withMarkers);
    replaceSearchLine(lines, QStringLiteral("WHERE A"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("SELECT T.*  FROM ("), withMarkers, QStringLiteral(") T "),
                                  QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE A"),
                                  QStringLiteral("/* Clausula ORDER BY */")}));
}

// Two orders are set one after the other on a base that has none. The list ends with seven lines
// and a single ORDER BY, for the second column, while the search line between the markers survives
// both calls.
TEST(ReplaceOrderLine, KeepsTheSearchAndReplacesAnEarlierOrder) {
    QStringList lines = singleSelectionBase(kPick, QString());
    replaceSearchLine(lines, QStringLiteral("WHERE A"));
    replaceOrderLine(lines, QStringLiteral("Descrição"));
    replaceOrderLine(lines, QStringLiteral("Des\"tino"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("SELECT * FROM ("), kPick, QStringLiteral(")"),
                                  QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE A"),
                                  QStringLiteral("/* Clausula ORDER BY */"),
                                  QStringLiteral("ORDER BY \"Des\"\"tino\"")}));
}

// One box alone gives a filter, 1 for the first and 0 for the second, on whichever column name is
// passed in. Both together mean every row, so no text is produced. The leading AND makes the line
// a continuation of the search condition.
TEST(StatusLine, FollowsTheStatusBoxes) {
    EXPECT_EQ(statusLine(QStringLiteral("ATIVO"), true, false), QStringLiteral(" AND ATIVO = 1 "));
    EXPECT_EQ(statusLine(QStringLiteral("SITUACAO"), false, true), QStringLiteral(" AND SITUACAO = 0 "));
    EXPECT_EQ(statusLine(QStringLiteral("ATIVO"), true, true), QString());
}

// The explicit name is returned as given even though kPick has no such column. Otherwise the
// result is the fixed upper-case "ATIVO" however the statement spells it, or an empty string when
// the letters do not occur.
TEST(StatusColumnName, GivenNameOrTheLettersAtivoAnywhere) {
    EXPECT_EQ(statusColumnName(kPick, QStringLiteral("SITUACAO")), QStringLiteral("SITUACAO"));
    EXPECT_EQ(statusColumnName(QStringLiteral("select 0 SEL, c.ativo from c"), QString()),
              QStringLiteral("ATIVO"));
    // Any word holding the letters switches the status filter on, a comment's too.
    EXPECT_EQ(statusColumnName(QStringLiteral("select 0 SEL, x /* inATIVOs */ from c"), QString()),
              QStringLiteral("ATIVO"));
    EXPECT_EQ(statusColumnName(kPick, QString()), QString());
}

}  // namespace
}  // namespace r10::lookup
