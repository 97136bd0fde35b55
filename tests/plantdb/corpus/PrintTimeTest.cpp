// The statements the report runs while it prints: lots and totals of an opening, the origin and
// anomaly codes of the report, the pH legend and the legend of disqualification reasons.
#include <gtest/gtest.h>

#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"
#include "tests/plantdb/corpus/CorpusSupport.h"
#include "tests/plantdb/corpus/ReportRun.h"
#include "tests/support/PlantFixture.h"
#include "tests/support/RowNames.h"

namespace r10::test::corpus {
namespace {

namespace sql = r10::ph_record::sql;
using plantdb::Value;

// The fixture is built on the first call and then shared by the tests of this file. Each test
// opens its own session on it, so the filters that one test stages are not meant to reach another.
const PlantFixture& plant() {
    static const PlantFixture fixture;
    return fixture;
}

// Bound as DATA_ABATE whenever a test here stages filters, so the openings named in the cases must
// belong to this day.
const plantdb::DateTime kDataAbate = at(2026, 12, 5);

// One opening and the filters to print it with, shared by the Lotes and Total suites. The expected
// cells are in the text form that rowsOf gives: numbers bare, strings in single quotes and nulls
// as NULL.
struct OpeningCase {
    std::string name;
    double empresa;
    double idHistorico;
    double idCamara;
    ReportFilters filters;
    Table expected;
};

// GoogleTest finds this overload through the namespace of the type and uses it to show a failing
// parameter by its name instead of as raw bytes.
void PrintTo(const OpeningCase& row, std::ostream* out) {
    *out << row.name;
}

// Stages the report's filters as the run left them before the print-time statements run.
plantdb::Parameters stagedRun(plantdb::Session& session, double linha, const ReportFilters& filters) {
    // The result is the master's parameter set. Q_Anomalias takes it whole, while the tests of a
    // single opening drop it and need only the staged lists.
    return stageReportFilters(session, linha, kDataAbate, filters);
}

class Lotes : public testing::TestWithParam<OpeningCase> {};

TEST_P(Lotes, ListsEachLotOfTheOpeningOnce) {
    const auto& c = GetParam();
    const auto session = plant().openSession(c.empresa);
    // Must run before Q_Lotes: the flags bound below only say that a list is in use, while its
    // codes are read from what is staged in this session.
    stagedRun(*session, 10, c.filters);
    const auto result =
        session->execute(sql::Q_Lotes, openingParameters(c.idHistorico, c.idCamara, c.filters));
    EXPECT_EQ(columnNames(result), std::vector<std::string>{"LOTE"});
    // Compared without sorting, so the order of the lots is checked too: opening 1001 must give 1
    // and then 2.
    EXPECT_EQ(rowsOf(result), c.expected);
}

// Side B of animal 102 comes from CHN (its own origin), in lot 1.
INSTANTIATE_TEST_SUITE_P(
    PrintTime, Lotes,
    testing::Values(OpeningCase{"Opening1001", 1, 1001, 101, {}, {{"1"}, {"2"}}},
                    OpeningCase{"Opening1002", 1, 1002, 102, {}, {{"2"}}},
                    OpeningCase{"Opening1003", 1, 1003, 102, {}, {{"1"}}},
                    OpeningCase{"Conforme", 1, 1001, 101, {.situacao = 0}, {{"1"}}},
                    OpeningCase{"Lote2", 1, 1001, 101, {.lotes = {std::int64_t{2}}}, {{"2"}}},
                    OpeningCase{"SideBOrigin", 1, 1001, 101, {.destinos = {std::string("CHN")}}, {{"1"}}},
                    OpeningCase{"OtherChamber", 1, 1001, 102, {}, {}}),
    r10::test::RowName());

class Total : public testing::TestWithParam<OpeningCase> {};

// The status comes from the carcass's destinations as a whole (not per side); the same status
// can appear once approved and once or more failed.
TEST_P(Total, CountsHalfCarcassesByResultAndStatus) {
    // The same filters go to the staging and to openingParameters, which keeps the flags in step
    // with the lists. Passing different ones would test a state that a run does not produce.
    const auto& c = GetParam();
    const auto session = plant().openSession(c.empresa);
    stagedRun(*session, c.empresa == 1 ? 10 : 20, c.filters);
    const auto result =
        session->execute(sql::Q_Total, openingParameters(c.idHistorico, c.idCamara, c.filters));
    EXPECT_EQ(columnNames(result),
              (std::vector<std::string>{"STATUS", "SITUACAO", "QUANTIDADE", "QTDE_TOTAL"}));
    // Only the actual rows are sorted, so each expected table must itself be written in sorted
    // order, with quoted text before NULL.
    EXPECT_EQ(sorted(rowsOf(result)), c.expected);
}

// QTDE_TOTAL repeats on each row the sum of QUANTIDADE after filtering. Opening 1001 gives 1 + 1 +
// 2 + 2 = 6; with origin UE only 101-A, 101-B and 102-A remain, so the rows are 1 + 2 = 3. Both
// sides of animal 101 count under 'UE, MI', even though side A alone also qualifies for CHN.
INSTANTIATE_TEST_SUITE_P(
    PrintTime, Total,
    testing::Values(OpeningCase{"Opening1001",
                                1,
                                1001,
                                101,
                                {},
                                {{"'MI'", "'Número de Carcaças Aprovadas:'", "1", "6"},
                                 {"'MI'", "'Número de Carcaças Reprovadas:'", "1", "6"},
                                 {"'MI'", "'Número de Carcaças Reprovadas:'", "2", "6"},
                                 {"'UE, MI'", "'Número de Carcaças Aprovadas:'", "2", "6"}}},
                    OpeningCase{"Rendering",
                                1,
                                1002,
                                102,
                                {},
                                {{"'CONTUSAO GENERALIZADA'", "'Número de Carcaças Reprovadas:'", "2", "2"}}},
                    OpeningCase{"NaoConforme",
                                1,
                                1001,
                                101,
                                {.situacao = 1},
                                {{"'MI'", "'Número de Carcaças Reprovadas:'", "2", "2"}}},
                    OpeningCase{"ProcedenciaUE",
                                1,
                                1001,
                                101,
                                {.destinos = {std::string("UE")}},
                                {{"'MI'", "'Número de Carcaças Aprovadas:'", "1", "3"},
                                 {"'UE, MI'", "'Número de Carcaças Aprovadas:'", "2", "3"}}},
                    OpeningCase{"Company2",
                                2,
                                2001,
                                105,
                                {},
                                {{"'CHN'", "'Número de Carcaças Aprovadas:'", "2", "3"},
                                 {"NULL", "'Número de Carcaças Aprovadas:'", "1", "3"}}}),
    r10::test::RowName());

TEST(PrintTime, AnomaliasListsEveryHalfCarcassOfTheReport) {
    const auto session = plant().openSession(1);
    // The argument is evaluated before execute is entered, so the filters are already staged when
    // the statement runs.
    const auto result = session->execute(sql::Q_Anomalias, stagedRun(*session, 10, {}));
    EXPECT_EQ(columnNames(result), (std::vector<std::string>{"ANOMALIAS", "SIGLA"}));
    EXPECT_EQ(sorted(rowsOf(result)), (Table{
                                          {"'HEM'", "'UE'"},
                                          {"'PHA,HEM'", "'CHN'"},
                                          {"'ZZZ'", "'MI'"},
                                          {"NULL", "'MI'"},
                                          {"NULL", "'MI'"},
                                          {"NULL", "'MI'"},
                                          {"NULL", "'UE'"},
                                          {"NULL", "'UE'"},
                                          {"NULL", "'UE'"},
                                          {"NULL", "'UE'"},
                                      }));
}

// Five of the ten rows remain. Animal 102 keeps its UE side with 'HEM' and loses the side with
// 'PHA,HEM', whose origin is CHN.
TEST(PrintTime, AnomaliasFollowsEachSidesOrigin) {
    const auto session = plant().openSession(1);
    const auto result =
        session->execute(sql::Q_Anomalias, stagedRun(*session, 10, {.destinos = {std::string("UE")}}));
    EXPECT_EQ(sorted(rowsOf(result)), (Table{
                                          {"'HEM'", "'UE'"},
                                          {"NULL", "'UE'"},
                                          {"NULL", "'UE'"},
                                          {"NULL", "'UE'"},
                                          {"NULL", "'UE'"},
                                      }));
}

TEST(PrintTime, AnomaliasOfACompanyThatJudgesTheWholeCarcass) {
    const auto session = plant().openSession(2);
    const auto result = session->execute(sql::Q_Anomalias, stagedRun(*session, 20, {}));
    EXPECT_EQ(sorted(rowsOf(result)), (Table{{"'CON'", "'CHN'"}, {"'CON'", "'CHN'"}, {"NULL", "'CHN'"}}));
}

struct LegendaCase {
    std::string name;
    ReportFilters filters;
    double idHistorico;
    double idCamara;
    Table expected;
};

void PrintTo(const LegendaCase& row, std::ostream* out) {
    *out << row.name;
}

class Legenda : public testing::TestWithParam<LegendaCase> {};

// One row per traceability class of the opening's destinations whose code is staged under key
// 5; the limits text follows the opening's maturation.
TEST_P(Legenda, ListsTheLimitsOfTheOpeningsStagedDestinations) {
    const auto& c = GetParam();
    const auto session = plant().openSession(1);
    // The order is filters, then legend keys, then the legend itself. preparaLegendas runs
    // Q_Anomalias over the staged filters, and Q_Legenda then reads the key 5 rows it leaves
    // behind.
    preparaLegendas(*session, stagedRun(*session, 10, c.filters));
    // Only the opening and the chamber are bound. The destinations reach the statement through the
    // staged rows and not through a parameter.
    const auto result = session->execute(
        sql::Q_Legenda, {{"ID_CAMARA", c.idCamara}, {"ID_HISTORICO_ABERTURA_CAMARA", c.idHistorico}});
    EXPECT_EQ(columnNames(result),
              (std::vector<std::string>{"CLASSIFICACAO_RASTREABILIDADE", "DESCRICAO", "PH", "MINIMO_PH",
                                        "LIMITE_PH", "MINIMO_PH_MATURADO", "LIMITE_PH_MATURADO", "ID_CAMARA",
                                        "DESCRICAO_PH", "MATURACAO"}));
    // Not sorted before the comparison, so the order of the classes, C, E and I, is part of what
    // is checked.
    EXPECT_EQ(rowsOf(result), c.expected);
}

// For UE the numeric columns are the same in both openings, but the text changes: 1001 has
// MATURACAO 0 and prints the limit 5,80, while 1003 has 1 and prints the matured limit 6,00. A
// missing bound shortens the text, as in '>= 5,40' for CHN. In the last case only UE is staged, so
// the CHN and MI rows of opening 1001 drop out.
INSTANTIATE_TEST_SUITE_P(
    PrintTime, Legenda,
    testing::Values(LegendaCase{"WithoutMaturation",
                                {},
                                1001,
                                101,
                                {{"'C'", "'CHN - CHINA'", "'>= 5,40'", "5.4", "NULL", "NULL", "6.2", "101",
                                  "'pH Aceito'", "0"},
                                 {"'E'", "'UE - União Europeia'", "'>= 5,50 E <= 5,80'", "5.5", "5.8", "5.5",
                                  "6", "101", "'pH Aceito'", "0"},
                                 {"'I'", "'MI - MERCADO INTERNO'", "'<= 6,40'", "NULL", "6.4", "NULL", "NULL",
                                  "101", "'pH Aceito'", "0"}}},
                    LegendaCase{"WithMaturation",
                                {},
                                1003,
                                102,
                                {{"'E'", "'UE - União Europeia'", "'>= 5,50 E <= 6,00'", "5.5", "5.8", "5.5",
                                  "6", "102", "'pH Aceito Maturacao'", "1"}}},
                    LegendaCase{"OnlyStagedOrigins",
                                {.destinos = {std::string("UE")}},
                                1001,
                                101,
                                {{"'E'", "'UE - União Europeia'", "'>= 5,50 E <= 5,80'", "5.5", "5.8", "5.5",
                                  "6", "101", "'pH Aceito'", "0"}}}),
    r10::test::RowName());

// Codes staged under key 6 with a reason are counted; ZZZ has no reason and is left out.
TEST(PrintTime, LegendaAnomaliasCountsTheStagedReasons) {
    // In the first case HEM counts 2, once from 'HEM' on side 102-A and once from 'PHA,HEM' on
    // 102-B. The UE filter removes 102-B, which leaves HEM at 1 and no PHA. The third case has no
    // half carcass that is both in lot 2 and "Conforme", so nothing is staged and the legend is
    // empty.
    const struct {
        double empresa;
        double linha;
        ReportFilters filters;
        Table expected;
    } cases[] = {
        {1, 10, {}, {{"'HEM'", "'HEMATOMA'", "2"}, {"'PHA'", "'PH ACIMA DO LIMITE'", "1"}}},
        {1, 10, {.destinos = {std::string("UE")}}, {{"'HEM'", "'HEMATOMA'", "1"}}},
        {1, 10, {.situacao = 0, .lotes = {std::int64_t{2}}}, {}},
        {2, 20, {}, {{"'CON'", "'CONTUSAO'", "2"}}},
    };
    for (const auto& c : cases) {
        // The cases share one test, so the production line is added to the failure message to help
        // find the one that failed.
        SCOPED_TRACE(c.linha);
        // A new session for each case keeps the codes staged by one case out of the counts of the
        // next.
        const auto session = plant().openSession(c.empresa);
        preparaLegendas(*session, stagedRun(*session, c.linha, c.filters));
        const auto result = session->execute(sql::qLegendaAnomalias);
        EXPECT_EQ(columnNames(result), (std::vector<std::string>{"CODIGO", "DESCRICAO", "QTDE"}));
        EXPECT_EQ(rowsOf(result), c.expected);
    }
}

// HABILITACAO is stored in CARACTER and QTDE in NUMERO, while DATA is not written and stays NULL.
// The quantity 2.5 shows that fractions are kept.
TEST(PrintTime, GravaClausulaInWritesTextAndQuantity) {
    const auto session = plant().openSession(1);
    session->execute(sql::gravaClausulaIn,
                     {{"CHAVE", std::int64_t{5}}, {"HABILITACAO", std::string("UE")}, {"QTDE", 1.0}});
    session->execute(sql::gravaClausulaIn,
                     {{"CHAVE", std::int64_t{6}}, {"HABILITACAO", std::string("HEM")}, {"QTDE", 2.5}});
    // Reads the whole table without a key test, so this also requires that a new session starts
    // with no staged rows.
    EXPECT_EQ(sorted(rowsOf(session->execute("SELECT CHAVE, CARACTER, NUMERO, DATA FROM QUIRA.CLAUSULA_IN"))),
              (Table{{"5", "'UE'", "1", "NULL"}, {"6", "'HEM'", "2.5", "NULL"}}));
}

}  // namespace
}  // namespace r10::test::corpus
