// The statements the R10 form completes at run time, assembled from the user's values and the master's ids.
#include <gtest/gtest.h>

#include "reports/ph_record/R10Statements.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"
#include "tests/support/RowNames.h"

namespace r10::ph_record {
namespace {

struct QuoteCase {
    std::string name;
    std::string text;
    std::string quoted;
};

// googletest finds this overload through the namespace of QuoteCase and uses it when it prints a
// parameter, so a failing row shows its name and not a dump of its bytes.
void PrintTo(const QuoteCase& row, std::ostream* out) {
    *out << row.name;
}

class Quoting : public testing::TestWithParam<QuoteCase> {};

TEST_P(Quoting, EnclosesInQuotesAndDoublesTheQuotesInside) {
    EXPECT_EQ(quotedLiteral(GetParam().text), GetParam().quoted);
}

// Each quote inside the text becomes two and one is added at either end: the four quotes of the
// Injection row come out as eight plus two. The empty text still gives a literal, two quotes with
// nothing between them.
INSTANTIATE_TEST_SUITE_P(R10Statements, Quoting,
                         testing::Values(QuoteCase{"Date", "05/12/2026", "'05/12/2026'"},
                                         QuoteCase{"Empty", "", "''"},
                                         QuoteCase{"OneQuote", "05/12/'26", "'05/12/''26'"},
                                         QuoteCase{"Injection", "x' OR '1'='1", "'x'' OR ''1''=''1'"}),
                         r10::test::RowName());

TEST(R10Statements, LotPickCarriesTheCompanyAndTheQuotedDateBetweenItsFixedParts) {
    EXPECT_EQ(lotPickStatement("7", "05/12/2026"), std::string(sql::PesquisaLoteInicio) + "7" +
                                                       std::string(sql::PesquisaLoteData) + "'05/12/2026'" +
                                                       std::string(sql::PesquisaLoteFim));
    // The blanks before and after the literal belong to the fixed parts, so this also pins the
    // spacing around it. The date 0'5 must arrive as '0''5'.
    EXPECT_NE(lotPickStatement("7", "0'5").find("and l.data =  '0''5'   and not exists"), std::string::npos);
}

TEST(R10Statements, ChamberPickEndsWithTheQuotedDateAndItsOrder) {
    const std::string text = chamberPickStatement("1", "30/12/1899");
    // The company goes in as a bare number, without quotes, and the run of blanks after it is part
    // of the fixed text.
    EXPECT_NE(text.find("AND A.CODIGO_EMPRESA = 1                  AND E.ID_CAMARA = C.ID_CAMARA) "),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("AND H.DATA_ABATE  =  '30/12/1899') ORDER BY C.CODIGO_CAMARA ASC   "));
}

struct RewriteCase {
    std::string name;
    std::string text;
    std::string from;
    std::string expected;
};

void PrintTo(const RewriteCase& row, std::ostream* out) {
    *out << row.name;
}

class CaseInsensitiveRewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(CaseInsensitiveRewrite, ReplacesEveryOccurrenceWhateverItsCase) {
    // The X takes the place of the whole pattern, its blanks and equals sign included, so "A =
    // :ID_CAMARA" becomes "AX".
    EXPECT_EQ(replaceIgnoringCase(GetParam().text, GetParam().from, "X"), GetParam().expected);
}

// Only the case of letters is ignored, not the spacing. The NoBlankBefore row stays as it is
// because the pattern starts with a blank and the text has none before its equals sign.
INSTANTIATE_TEST_SUITE_P(
    R10Statements, CaseInsensitiveRewrite,
    testing::Values(RewriteCase{"Upper", "A = :ID_CAMARA", " = :id_camara", "AX"},
                    RewriteCase{"Mixed", "a = :Id_Camara and b = :id_CAMARA", " = :id_camara", "aX and bX"},
                    RewriteCase{"NoBlankBefore", "a= :id_camara", " = :id_camara", "a= :id_camara"},
                    RewriteCase{"Absent", "select 1", " = :id_camara", "select 1"}),
    r10::test::RowName());

// Both union branches test the opening, the outer query the chamber: after the rewrite only the three
// flags remain as parameters, and the lists stand where the tests were, repeats kept.
TEST(R10Statements, DetailStatementTurnsTheOpeningAndChamberTestsIntoLists) {
    const std::string text = detailStatement("1001,1002,1003", "101,102,102");
    EXPECT_EQ(text.find(":ID_HISTORICO_ABERTURA_CAMARA"), std::string::npos);
    EXPECT_EQ(text.find(":ID_CAMARA"), std::string::npos);
    std::size_t openings = 0;
    // The search resumes one character past the last hit, so it ends once the text holds no
    // further copy. Two hits mean that both union branches were rewritten.
    for (auto at = text.find("I.ID_HISTORICO_ABERTURA_CAMARA IN (1001,1002,1003)"); at != std::string::npos;
         at = text.find("I.ID_HISTORICO_ABERTURA_CAMARA IN (1001,1002,1003)", at + 1))
        ++openings;
    EXPECT_EQ(openings, 2u);
    EXPECT_NE(text.find("AND H.ID_CAMARA IN (101,102,102)"), std::string::npos);
    EXPECT_EQ(detailStatement("1", "2"), detailStatement("1", "2"));
    // The constant itself still has the chamber parameter, which shows that its absence from the
    // completed text is the work of the rewrite.
    EXPECT_NE(std::string(sql::Q_RelatorioItem).find(":ID_CAMARA"), std::string::npos);
}

}  // namespace
}  // namespace r10::ph_record
