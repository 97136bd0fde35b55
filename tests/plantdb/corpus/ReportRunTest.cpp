// The report's master and detail statements, run as "Visualiza" runs them: filters staged, the
// master bound, the detail rewritten with the master's openings and chambers.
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

const PlantFixture& plant() {
    static const PlantFixture fixture;
    return fixture;
}

// Midnight, as at() defaults the hour and minute to 0. runReport binds this date in every run;
// NoOpeningOnAnotherDay passes the day before, so the two dates have to be changed together.
const plantdb::DateTime kDataAbate = at(2026, 12, 5);

// Both results of one run. The detail keeps its default, empty state when the master returned no
// rows.
struct Run {
    plantdb::ResultSet master;
    plantdb::ResultSet detail;
};

// Stages and binds the filters, runs the master, then builds the detail's text from the rows the
// master returned. Both statements must go through the same session and get the same filters,
// since the detail is confined to the openings and chambers that the master let through.
Run runReport(plantdb::Session& session, double linha, const ReportFilters& filters) {
    Run run;
    // The staging is an argument of execute, so it is complete before the master starts, and the
    // parameters it returns are the ones bound.
    run.master = session.execute(sql::Q_Relatorio, stageReportFilters(session, linha, kDataAbate, filters));
    // The detail statement takes its lists of openings and chambers from the master's rows, so
    // without a row there is nothing to build it from.
    if (!run.master.rows.empty())
        run.detail = session.execute(detailStatement(run.master), detailParameters(filters));
    return run;
}

// The master orders by chamber description only: the two openings of chamber 2 may come in
// either order, so rows are compared sorted after the order itself is checked.
TEST(ReportRun, MasterOfLine10HasEveryColumnOfEachOpening) {
    const auto session = plant().openSession(1);
    // Empty braces mean the default filters: situacao 2 ("Todas") and no chamber, lot or
    // destination list.
    const auto run = runReport(*session, 10, {});
    EXPECT_EQ(columnNames(run.master), masterColumns());
    // The order is checked on the description alone, which is the same for both openings of
    // chamber 2, so this comparison holds whichever of them comes first.
    EXPECT_EQ(rowsOf(run.master, {"DESCRICAO_CAMARA"}),
              (Table{{"'1 - CAMARA FRIA 01'"}, {"'2 - CAMARA FRIA 02'"}, {"'2 - CAMARA FRIA 02'"}}));
    // Sorting the whole rows removes the tie between the two openings before the comparison.
    // byColumn then gives one line per column, its name followed by the three rows' values, which
    // is the layout the expected file must have.
    EXPECT_TRUE(matchesTable(byColumn(columnNames(run.master), sorted(rowsOf(run.master))),
                             expectedTable("master_line10.txt")));
}

// Three sides were read in the opening: the heads are 3 / 2, not truncated.
TEST(ReportRun, MasterOfLine20TakesTheLinesInspectionNumberAndCountsHalfHeads) {
    const auto session = plant().openSession(2);
    const auto run = runReport(*session, 20, {});
    // The rows are not sorted here, so the expected file has to follow the statement's own order.
    EXPECT_TRUE(matchesTable(byColumn(columnNames(run.master), rowsOf(run.master)),
                             expectedTable("master_line20.txt")));
}

TEST(ReportRun, DetailOfLine10HasEveryColumnOfEachHalfCarcass) {
    const auto session = plant().openSession(1);
    const auto run = runReport(*session, 10, {});
    EXPECT_EQ(columnNames(run.detail), detailColumns());
    const Value fria01 = std::string("1 - CAMARA FRIA 01");
    const Value fria02 = std::string("2 - CAMARA FRIA 02");
    const Value rendering = std::string("CONTUSAO GENERALIZADA");
    // Rows stand in the order the statement returns them: lot 1 (animals 101, 102, 105) before lot
    // 2 (103, 104), and side A before side B. The last cell matches the number of rows here with
    // the same destination text: "UE, MI" stands on 101-B and 102-A, so both carry 2, while "UE,
    // CHN, MI" stands on 101-A alone and carries 1.
    const std::vector<Row> expected{
        {101, 1, fria01, 1, 101, "A", "DIA0101", 5.62, "EX", "UE, CHN, MI", "101-A", "E", "UE", kNull, 1001,
         1, 1},
        {101, 1, fria01, 1, 101, "B", "DIA0101", 5.7, "EX", "UE, MI", "101-B", "E", "UE", kNull, 1001, 1, 2},
        {101, 1, fria01, 1, 102, "A", "DIA0102", 5.75, "EX", "UE, MI", "102-A", "E", "UE", "HEM", 1001, 1, 2},
        {101, 1, fria01, 1, 102, "B", "DIA0102", 6.05, "AC", "CHN, MI", "102-B", "C", "CHN", "PHA,HEM", 1001,
         1, 1},
        {102, 2, fria02, 1, 105, "A", "DIA0105", 5.6, "EX", "UE, CHN", "105-A", "E", "UE", kNull, 1003, 1, 2},
        {102, 2, fria02, 1, 105, "B", "DIA0105", 5.65, "EX", "UE, CHN", "105-B", "E", "UE", kNull, 1003, 1,
         2},
        {101, 1, fria01, 2, 103, "A", "BR0103", 6.3, "DM", "MI", "103-A", "I", "MI", "ZZZ", 1001, 2, 2},
        {101, 1, fria01, 2, 103, "B", "BR0103", 6.35, "DM", "MI", "103-B", "I", "MI", kNull, 1001, 2, 2},
        {102, 2, fria02, 2, 104, "A", "DIA0104", 6.8, kNull, rendering, "104-A", "I", "MI", kNull, 1002, 2,
         2},
        {102, 2, fria02, 2, 104, "B", "DIA0104", 6.9, kNull, rendering, "104-B", "I", "MI", kNull, 1002, 2,
         2},
    };
    // Both sides are compared as text, so an integer literal such as 101 matches a column that
    // arrives as a floating-point number. The order of the rows counts.
    EXPECT_EQ(rowsOf(run.detail), table(expected));
}

// Company 2 does not judge sides apart: both sides get the carcass's destinations and every
// anomaly at pH. Animal 202 had one side read, so as a whole it qualifies for nothing.
TEST(ReportRun, DetailOfLine20JudgesTheWholeCarcass) {
    const auto session = plant().openSession(2);
    const auto run = runReport(*session, 20, {});
    const Value filial = std::string("1 - CAMARA FILIAL");
    // Only the side that was read appears for animal 202, so there is no 202-B. Its destination
    // cell is NULL and its last cell 1, whereas the two sides of 201 share "CHN" and carry 2.
    const std::vector<Row> expected{
        {105, 5, filial, 1, 201, "A", "DIA0201", 5.9, "EX", "CHN", "201-A", "C", "CHN", "CON", 2001, 1, 2},
        {105, 5, filial, 1, 201, "B", "DIA0201", 5.95, "EX", "CHN", "201-B", "C", "CHN", "CON", 2001, 1, 2},
        {105, 5, filial, 1, 202, "A", "BR0202", 6.1, "EX", kNull, "202-A", "C", "CHN", kNull, 2001, 1, 1},
    };
    EXPECT_EQ(rowsOf(run.detail), table(expected));
}

// One set of filters and what it must leave. The master rows have to be written in sorted order,
// the detail rows in the statement's order, and all cells in the text form of describe, with
// quotes around strings.
struct RunCase {
    std::string name;
    ReportFilters filters;
    Table master;  // ID_HISTORICO_ABERTURA_CAMARA, TOTAL_CABECAS_CAMARA, SITUACAO_FILTRO; sorted
    Table detail;  // ID_HISTORICO_ABERTURA_CAMARA, SEQUENCIA_ABATE, PROCEDENCIA, TOTAL_CABECAS
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// RunCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RunCase& row, std::ostream* out) {
    *out << row.name;
}

class FilteredRun : public testing::TestWithParam<RunCase> {};

// Line, date and company stay fixed, so only the filters vary between cases. Opening 1001 holds
// animals 101, 102 and 103 and counts 3 heads under "Todas"; with situacao 1 only 103 passes, and
// the count falls to 1.
TEST_P(FilteredRun, KeepsTheOpeningsAndHalfCarcassesThatPass) {
    const auto session = plant().openSession(1);
    const auto run = runReport(*session, 10, GetParam().filters);
    // Sorted because the two openings of chamber 2 may come in either order. The id is the first
    // cell and always four digits here, so text order equals numeric order.
    EXPECT_EQ(sorted(rowsOf(run.master,
                            {"ID_HISTORICO_ABERTURA_CAMARA", "TOTAL_CABECAS_CAMARA", "SITUACAO_FILTRO"})),
              GetParam().master);
    // Not sorted, so the order is tested too. In "Camara" opening 1003 comes before 1002 because
    // animal 105 belongs to lot 1 and animal 104 to lot 2.
    EXPECT_EQ(rowsOf(run.detail,
                     {"ID_HISTORICO_ABERTURA_CAMARA", "SEQUENCIA_ABATE", "PROCEDENCIA", "TOTAL_CABECAS"}),
              GetParam().detail);
}

// Chamber 2 was opened twice: each master row counts the heads of its own opening, and each opening's
// readings carry its own id.
INSTANTIATE_TEST_SUITE_P(
    ReportRun, FilteredRun,
    testing::Values(RunCase{"Todas",
                            {},
                            {{"1001", "3", "'Todas'"}, {"1002", "1", "'Todas'"}, {"1003", "1", "'Todas'"}},
                            {{"1001", "'101-A'", "'UE'", "1"},
                             {"1001", "'101-B'", "'UE'", "2"},
                             {"1001", "'102-A'", "'UE'", "2"},
                             {"1001", "'102-B'", "'CHN'", "1"},
                             {"1003", "'105-A'", "'UE'", "2"},
                             {"1003", "'105-B'", "'UE'", "2"},
                             {"1001", "'103-A'", "'MI'", "2"},
                             {"1001", "'103-B'", "'MI'", "2"},
                             {"1002", "'104-A'", "'MI'", "2"},
                             {"1002", "'104-B'", "'MI'", "2"}}},
                    RunCase{"Conforme",
                            {.situacao = 0},
                            {{"1001", "2", "'Conforme'"}, {"1003", "1", "'Conforme'"}},
                            {{"1001", "'101-A'", "'UE'", "1"},
                             {"1001", "'101-B'", "'UE'", "2"},
                             {"1001", "'102-A'", "'UE'", "2"},
                             {"1001", "'102-B'", "'CHN'", "1"},
                             {"1003", "'105-A'", "'UE'", "2"},
                             {"1003", "'105-B'", "'UE'", "2"}}},
                    // Animal 104 has no classification result: not "Não Conforme" either.
                    RunCase{"NaoConforme",
                            {.situacao = 1},
                            {{"1001", "1", "'Não Conforme'"}},
                            {{"1001", "'103-A'", "'MI'", "2"}, {"1001", "'103-B'", "'MI'", "2"}}},
                    RunCase{"Camara",
                            {.camaras = {std::int64_t{2}}},
                            {{"1002", "1", "'Todas'"}, {"1003", "1", "'Todas'"}},
                            {{"1003", "'105-A'", "'UE'", "2"},
                             {"1003", "'105-B'", "'UE'", "2"},
                             {"1002", "'104-A'", "'MI'", "2"},
                             {"1002", "'104-B'", "'MI'", "2"}}},
                    RunCase{"Lote",
                            {.lotes = {std::int64_t{2}}},
                            {{"1001", "1", "'Todas'"}, {"1002", "1", "'Todas'"}},
                            {{"1001", "'103-A'", "'MI'", "2"},
                             {"1001", "'103-B'", "'MI'", "2"},
                             {"1002", "'104-A'", "'MI'", "2"},
                             {"1002", "'104-B'", "'MI'", "2"}}},
                    // The master tests the first side's origin for both readings; the detail tests each
                    // side's own: animal 102 shows side A only.
                    RunCase{"ProcedenciaUE",
                            {.destinos = {std::string("UE")}},
                            {{"1001", "2", "'Todas'"}, {"1003", "1", "'Todas'"}},
                            {{"1001", "'101-A'", "'UE'", "1"},
                             {"1001", "'101-B'", "'UE'", "2"},
                             {"1001", "'102-A'", "'UE'", "2"},
                             {"1003", "'105-A'", "'UE'", "2"},
                             {"1003", "'105-B'", "'UE'", "2"}}},
                    // Opening 1001 is in for animal 103; animal 102 then shows side B only.
                    RunCase{"ProcedenciaChnMi",
                            {.destinos = {std::string("CHN"), std::string("MI")}},
                            {{"1001", "1", "'Todas'"}, {"1002", "1", "'Todas'"}},
                            {{"1001", "'102-B'", "'CHN'", "1"},
                             {"1001", "'103-A'", "'MI'", "2"},
                             {"1001", "'103-B'", "'MI'", "2"},
                             {"1002", "'104-A'", "'MI'", "2"},
                             {"1002", "'104-B'", "'MI'", "2"}}}),
    r10::test::RowName());

// Runs the master directly, as runReport always binds kDataAbate. The same line and default
// filters give three openings on the 5th, so the date alone accounts for the empty result.
TEST(ReportRun, NoOpeningOnAnotherDay) {
    const auto session = plant().openSession(1);
    const auto master = session->execute(sql::Q_Relatorio,
                                         stageReportFilters(*session, 10, at(2026, 12, 4), ReportFilters{}));
    EXPECT_TRUE(master.rows.empty());
}

}  // namespace
}  // namespace r10::test::corpus
