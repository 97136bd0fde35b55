// The lookup dialogs' texts around the destination pick statement: the multi-selection base with
// a search line and the status line, the single-selection base with an ORDER BY line.
#include <gtest/gtest.h>

#include "lookup/SearchStatements.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"
#include "tests/plantdb/corpus/CorpusSupport.h"
#include "tests/support/PlantFixture.h"
#include "tests/support/RowNames.h"

namespace r10::test::corpus {
namespace {

namespace lookup = r10::lookup::sql;
using r10::ph_record::sql::PesquisaDestino;

const PlantFixture& plant() {
    static const PlantFixture fixture;
    return fixture;
}

struct SearchCase {
    std::string name;
    std::string searchLine;  // after the WHERE marker; the value is bound as :VALOR
    std::string value;
    std::string statusLine;  // after the ORDER BY marker
    Table expected;          // Destino, in the statement's own order
};

void PrintTo(const SearchCase& row, std::ostream* out) {
    *out << row.name;
}

class MultipleSelection : public testing::TestWithParam<SearchCase> {};

// The dialog upper-cases (or lower-cases) the typed text itself; the database must do the same
// to the column, accented letters included, and LIKE itself is case-sensitive.
TEST_P(MultipleSelection, SearchesTheWrappedStatement) {
    const auto& c = GetParam();
    const auto session = plant().openSession(1);
    const auto result =
        session->execute(lines({lookup::MultiSelectionStart, PesquisaDestino, lookup::MultiSelectionEnd,
                                lookup::WhereMarker, c.searchLine, lookup::OrderByMarker, c.statusLine}),
                         {{"VALOR", c.value}});
    EXPECT_EQ(columnNames(result), (std::vector<std::string>{"SEL", "Destino", "Descrição", "ATIVO"}));
    EXPECT_EQ(rowsOf(result, {"Destino"}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, MultipleSelection,
    testing::Values(
        SearchCase{"UpperContaining",
                   R"(WHERE UPPER("Descrição") LIKE :VALOR)",
                   "%UNIÃO%",
                   " AND ATIVO = 1 ",
                   {{"'UE'"}}},
        SearchCase{"LowerStarting",
                   R"(WHERE LOWER("Descrição") LIKE :VALOR)",
                   "união%",
                   " AND ATIVO = 1 ",
                   {{"'UE'"}}},
        SearchCase{"IdenticalIsCaseSensitive", R"(WHERE "Descrição" LIKE :VALOR)", "%união%", "", {}},
        SearchCase{"Equal", R"(WHERE "Destino" = :VALOR)", "CHN", " AND ATIVO = 1 ", {{"'CHN'"}}},
        SearchCase{"ActiveOnly",
                   R"(WHERE UPPER("Descrição") LIKE :VALOR)",
                   "%A%",
                   " AND ATIVO = 1 ",
                   {{"'UE'"}, {"'CHN'"}, {"'MI'"}}},
        SearchCase{
            "InactiveOnly", R"(WHERE UPPER("Descrição") LIKE :VALOR)", "%A%", " AND ATIVO = 0 ", {{"'RUS'"}}},
        SearchCase{"BothStatuses",
                   R"(WHERE UPPER("Descrição") LIKE :VALOR)",
                   "%A%",
                   "",
                   {{"'UE'"}, {"'CHN'"}, {"'MI'"}, {"'RUS'"}}}),
    r10::test::RowName());

TEST(Lookup, MultipleSelectionBaseRunsTheStatementUnchanged) {
    const auto session = plant().openSession(1);
    const auto result =
        session->execute(lines({lookup::MultiSelectionStart, PesquisaDestino, lookup::MultiSelectionEnd,
                                lookup::WhereMarker, lookup::OrderByMarker}));
    EXPECT_EQ(rowsOf(result, {"Destino"}), (Table{{"'UE'"}, {"'CHN'"}, {"'MI'"}, {"'RUS'"}}));
}

// The order line quotes the column name; a search line may stand before it.
TEST(Lookup, SingleSelectionOrdersByTheChosenColumn) {
    const auto session = plant().openSession(1);
    const struct {
        std::string searchLine;
        std::string value;
        std::string orderLine;
        Table expected;
    } cases[] = {
        {"", "", R"(ORDER BY "Descrição")", {{"'CHN'"}, {"'MI'"}, {"'RUS'"}, {"'UE'"}}},
        {"", "", R"(ORDER BY "Destino")", {{"'CHN'"}, {"'MI'"}, {"'RUS'"}, {"'UE'"}}},
        {R"(WHERE UPPER("Destino") LIKE :VALOR)", "%U%", R"(ORDER BY "Descrição")", {{"'RUS'"}, {"'UE'"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orderLine + " " + c.searchLine);
        std::string statement = lines(
            {lookup::SingleSelectionStart, PesquisaDestino, lookup::SingleSelectionEnd, lookup::WhereMarker});
        plantdb::Parameters parameters;
        if (!c.searchLine.empty()) {
            statement = lines({statement, c.searchLine});
            parameters.push_back({"VALOR", c.value});
        }
        const auto result =
            session->execute(lines({statement, lookup::OrderByMarker, c.orderLine}), parameters);
        EXPECT_EQ(columnNames(result), (std::vector<std::string>{"SEL", "Destino", "Descrição", "ATIVO"}));
        EXPECT_EQ(rowsOf(result, {"Destino"}), c.expected);
    }
}

}  // namespace
}  // namespace r10::test::corpus
