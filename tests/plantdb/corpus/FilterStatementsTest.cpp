// The filter form's statements: production lines, the emission-date setting and the three pick
// statements, built as the form builds them, with the field's entries staged for exclusion.
#include <gtest/gtest.h>

#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"
#include "tests/plantdb/corpus/CorpusSupport.h"
#include "tests/support/PlantFixture.h"
#include "tests/support/RowNames.h"

namespace r10::test::corpus {
namespace {

namespace sql = r10::ph_record::sql;
using plantdb::Value;

// Built on the first call and reused by the tests of this file. What a test stages goes through
// its own session, under the key its statement reads.
const PlantFixture& plant() {
    static const PlantFixture fixture;
    return fixture;
}

// The session company's lines first; inactive lines, other processes and companies the user may
// not see are left out.
struct LinhaCase {
    // The company the session is opened with. The statement itself gets no parameter, so this is
    // the only input that differs between the cases.
    double empresa;
    Table expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const LinhaCase& row, std::ostream* out) {
    *out << "company " << row.empresa;
}

class LinhaProducao : public testing::TestWithParam<LinhaCase> {};

TEST_P(LinhaProducao, ListsTheSessionCompanysLinesFirst) {
    const auto session = plant().openSession(GetParam().empresa);
    const auto result = session->execute(sql::Q_LinhaProducao);
    EXPECT_EQ(columnNames(result),
              (std::vector<std::string>{"ID_LINHA_PRODUCAO", "CODIGO_EMPRESA", "DESCRICAO", "CAMPO_ORDEM"}));
    // The rows are compared unsorted, because their order is part of what is tested.
    EXPECT_EQ(rowsOf(result), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CorpusStatements, LinhaProducao,
                         testing::Values(LinhaCase{1,
                                                   {{"11", "1", "'ABATE AUXILIAR'", "1"},
                                                    {"10", "1", "'LINHA BOVINOS'", "1"},
                                                    {"20", "2", "'LINHA FILIAL'", "2"}}},
                                         LinhaCase{2,
                                                   {{"20", "2", "'LINHA FILIAL'", "1"},
                                                    {"11", "1", "'ABATE AUXILIAR'", "2"},
                                                    {"10", "1", "'LINHA BOVINOS'", "2"}}}),
                         r10::test::RowName());

TEST(CorpusStatements, DataEmissaoReadsTheCompanySetting) {
    const auto session = plant().openSession(1);
    // The company is bound as a parameter here, so one session opened for company 1 serves all the
    // cases. Company 3 expects no row, which is different from company 2's row holding 0.
    const struct {
        double empresa;
        Table expected;
    } cases[] = {{1, {{"1"}}}, {2, {{"0"}}}, {3, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empresa);
        const auto result = session->execute(sql::Q_DataEmissao, {{"codigo_empresa", c.empresa}});
        EXPECT_EQ(columnNames(result), std::vector<std::string>{"DATA_EMISSAO_RELATORIO"});
        EXPECT_EQ(rowsOf(result), c.expected);
    }
}

// Destination codes are compared as the lines were typed: " UE" does not leave UE out.
TEST(CorpusStatements, PesquisaDestinoLeavesOutTheStagedCodes) {
    // One session runs all the cases in turn. That works because stageList clears the key before
    // each list, so the codes of one case do not reach the next.
    const auto session = plant().openSession(1);
    const struct {
        std::vector<Value> staged;
        Table expected;
    } cases[] = {
        {{},
         {{"0", "'UE'", "'União Europeia'", "1"},
          {"0", "'CHN'", "'CHINA'", "1"},
          {"0", "'MI'", "'MERCADO INTERNO'", "1"},
          {"0", "'RUS'", "'RUSSIA'", "0"}}},
        {{std::string("CHN")},
         {{"0", "'UE'", "'União Europeia'", "1"},
          {"0", "'MI'", "'MERCADO INTERNO'", "1"},
          {"0", "'RUS'", "'RUSSIA'", "0"}}},
        {{std::string("UE"), std::string("RUS")},
         {{"0", "'CHN'", "'CHINA'", "1"}, {"0", "'MI'", "'MERCADO INTERNO'", "1"}}},
        {{std::string(" UE")},
         {{"0", "'UE'", "'União Europeia'", "1"},
          {"0", "'CHN'", "'CHINA'", "1"},
          {"0", "'MI'", "'MERCADO INTERNO'", "1"},
          {"0", "'RUS'", "'RUSSIA'", "0"}}},
    };
    for (const auto& c : cases) {
        // Wraps the staged values as a one-row table, so a failure names them as readable text
        // instead of raw variants.
        SCOPED_TRACE(testing::PrintToString(table({c.staged})));
        // The statement takes no parameters: the codes to leave out reach it only through the rows
        // staged under key 3. Staging them under another key would leave all four destinations in
        // the result.
        stageList(*session, 3, c.staged);
        const auto result = session->execute(sql::PesquisaDestino);
        EXPECT_EQ(columnNames(result), (std::vector<std::string>{"SEL", "Destino", "Descrição", "ATIVO"}));
        EXPECT_EQ(rowsOf(result), c.expected);
    }
}

TEST(CorpusStatements, PesquisaLoteOffersTheCompanysLotsOfTheDay) {
    // Lot numbers are unique only within a company and are matched with the day. Lot 1 of company
    // 1 and lot 1 of company 2 are different lots on the same date, and lot 3 appears only for
    // 04/12/2026, which is 4 December. A day without lots gives an empty table, not an error.
    const auto session = plant().openSession(1);
    const struct {
        std::string_view empresa;
        std::string_view data;
        std::vector<Value> staged;
        Table expected;
    } cases[] = {
        {"1",
         "05/12/2026",
         {},
         {{"0", "1", "'( 1 )JOSE PECUARISTA - FAZENDA BOA VISTA - ARAGUAINA/TO'"},
          {"0", "2", "'( 2 )MARIA CRIADORA - SITIO ALEGRE - WANDERLANDIA/TO'"}}},
        {"1",
         "05/12/2026",
         {std::int64_t{1}},
         {{"0", "2", "'( 2 )MARIA CRIADORA - SITIO ALEGRE - WANDERLANDIA/TO'"}}},
        {"1", "04/12/2026", {}, {{"0", "3", "'( 3 )JOSE PECUARISTA - FAZENDA BOA VISTA - ARAGUAINA/TO'"}}},
        {"2", "05/12/2026", {}, {{"0", "1", "'( 1 )PEDRO FILIAL - FAZENDA SUL - GURUPI/TO'"}}},
        {"1", "06/12/2026", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.empresa) + " " + std::string(c.data));
        // Lots are excluded through key 4 and staged as whole numbers, so they land in the numeric
        // column. Staging 1 leaves only lot 2 for company 1 on 05/12/2026.
        stageList(*session, 4, c.staged);
        // Company and date go into the statement text through lotPick, so nothing is bound when it
        // is executed.
        const auto result = session->execute(lotPick(c.empresa, c.data));
        EXPECT_EQ(columnNames(result), (std::vector<std::string>{"SEL", "Sequência", "Propriedade Rural"}));
        EXPECT_EQ(rowsOf(result), c.expected);
    }
}

// Chambers of type C with an address in the company's warehouse and an opening that day; the
// inactive chamber 3 is offered (the dialog shows it as inactive), the tunnel is not.
TEST(CorpusStatements, PesquisaCamaraOffersTheCompanysChambersOpenedThatDay) {
    // The last case uses 30/12/1899, day zero of Delphi's date count and so what an empty date
    // turns into. No chamber was opened then, and the statement must answer with no rows rather
    // than fail.
    const auto session = plant().openSession(1);
    const struct {
        std::string_view empresa;
        std::string_view data;
        std::vector<Value> staged;
        Table expected;
    } cases[] = {
        {"1",
         "05/12/2026",
         {},
         {{"0", "1", "'CAMARA FRIA 01'", "1"},
          {"0", "2", "'CAMARA FRIA 02'", "1"},
          {"0", "3", "'CAMARA FRIA 03'", "0"}}},
        {"1",
         "05/12/2026",
         {std::int64_t{2}},
         {{"0", "1", "'CAMARA FRIA 01'", "1"}, {"0", "3", "'CAMARA FRIA 03'", "0"}}},
        {"2", "05/12/2026", {}, {{"0", "5", "'CAMARA FILIAL'", "1"}}},
        {"1", "30/12/1899", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.empresa) + " " + std::string(c.data));
        // Chambers are excluded through key 1. Each pick statement has its own key: 3 for
        // destinations, 4 for lots and 1 here, so the lists of several fields can be staged side
        // by side.
        stageList(*session, 1, c.staged);
        const auto result = session->execute(chamberPick(c.empresa, c.data));
        EXPECT_EQ(columnNames(result), (std::vector<std::string>{"SEL", "Código", "Descrição", "ATIVO"}));
        // The last cell is the active flag, which is how chamber 3 can be offered and still be
        // told apart: it arrives with 0 where the others have 1.
        EXPECT_EQ(rowsOf(result), c.expected);
    }
}

}  // namespace
}  // namespace r10::test::corpus
