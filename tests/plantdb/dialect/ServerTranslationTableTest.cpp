// Rows of "Oracle text -> PostgreSQL text": how the server is made to mean what Oracle means, where
// its own meaning differs (the rows of SemanticRowsCases.h show the results on a real server).
#include <gtest/gtest.h>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/Translator.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

struct Row {
    const char* oracle;
    const char* postgres;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.oracle;
}

// The server's text of a statement, or of each procedure call of a block, one per line.
std::string serverText(const char* oracle) {
    const Translation translation = translate(oracle, catalog::Catalog::plant(), {}, Engine::Postgres);
    std::string text = translation.sql;
    for (const auto& call : translation.calls)
        text += (text.empty() ? "" : "\n") + call.serverCall;
    return text;
}

class ServerTranslationTable : public ::testing::TestWithParam<Row> {};

TEST_P(ServerTranslationTable, PrintsThePostgresText) {
    EXPECT_EQ(serverText(GetParam().oracle), GetParam().postgres);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Statements, ServerTranslationTable,
    ::testing::Values(
        // The plant's names in lower case, a quoted alias as written; ROWID is the row's place.
        Row{"select d.sigla sigla_destino, d.descricao \"Descrição\", ROWID from quira_pec.destino_abate d",
            R"sql(SELECT "D"."sigla" AS "sigla_destino", "D"."descricao" AS "Descrição", CAST("D".ctid AS varchar) AS "rowid" FROM quira_pec.destino_abate AS "D")sql"},
        // The staging table is the session's temporary table; a parameter compared with a number converts
        // as Oracle converts text.
        Row{"DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave",
            R"sql(DELETE FROM pg_temp.clausula_in AS "CLAUSULA_IN" WHERE "CLAUSULA_IN"."chave" = ora.as_number($1))sql"},
        // Whole numbers are numeric, every result is checked against NUMBER's range and a divisor that may
        // be zero against zero, a date moves by days.
        Row{"SELECT 7 / 2 X, COUNT(*) / (COUNT(*) - 1) Y, SYSDATE + 1 Z FROM DUAL",
            R"sql(SELECT ora.number(7::numeric / 2::numeric) AS "x", ora.number(CAST(count(*) AS numeric) / ora.divisor((ora.number(count(*) - 1::numeric)))) AS "y", ora.add_days(ora.sysdate(), 1::numeric) AS "z" FROM (SELECT 'X'::varchar AS "dummy") AS "DUAL")sql"},
        Row{"SELECT L.SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE X, QUIRA_PEC.DESTINO_ABATE D "
            "WHERE D.ID_DESTINO_ABATE (+) = L.ID_DESTINO_ABATE AND X.SIGLA = 'MI' ORDER BY 1",
            R"sql(SELECT "L"."sequencia" AS "sequencia" FROM quira_pec.lote_abate AS "L" CROSS JOIN quira_pec.destino_abate AS "X" LEFT JOIN quira_pec.destino_abate AS "D" ON ("D"."id_destino_abate" = "L"."id_destino_abate") WHERE "X"."sigla" = ('MI' COLLATE "C") ORDER BY 1)sql"},
        // DECODE is a simple CASE where no search value can be NULL; else it matches NULL with NULL, and
        // evaluates an operand other than a column or a parameter once.
        Row{"SELECT DECODE(PRIORIDADE, 1, 'um') A, DECODE(PRIORIDADE + 1, NULL, 'sem', 'com') B FROM QUIRA_PEC.DESTINO_ABATE",
            R"sql(SELECT CASE "DESTINO_ABATE"."prioridade" WHEN 1::numeric THEN ('um' COLLATE "C") END AS "a", (SELECT CASE WHEN "decode"."operand" IS NOT DISTINCT FROM NULL THEN ('sem' COLLATE "C") ELSE ('com' COLLATE "C") END FROM (SELECT (ora.text(ora.number("DESTINO_ABATE"."prioridade" + 1::numeric)) COLLATE "C") AS "operand") AS "decode") AS "b" FROM quira_pec.destino_abate AS "DESTINO_ABATE")sql"},
        // A text literal and Oracle's text of a number sort by their bytes, as the plant's text columns do.
        Row{"SELECT SIGLA || PRIORIDADE X FROM QUIRA_PEC.DESTINO_ABATE WHERE DESCRICAO LIKE 'c%' AND SUBSTR(SIGLA, 0, 1) = :P",
            R"sql(SELECT ora.concat("DESTINO_ABATE"."sigla", (ora.text("DESTINO_ABATE"."prioridade") COLLATE "C")) AS "x" FROM quira_pec.destino_abate AS "DESTINO_ABATE" WHERE "DESTINO_ABATE"."descricao" LIKE ('c%' COLLATE "C") ESCAPE '' AND ora.substr("DESTINO_ABATE"."sigla", 0::numeric, 1::numeric) = $1)sql"},
        Row{"BEGIN QUIRA.SET_NLS_PARAMETERS; QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;",
            "SELECT quira.set_nls_parameters()\nSELECT quira.pkg_quira_set_empresa($1)"}),
    r10::test::RowName());
// clang-format on

}  // namespace
}  // namespace plantdb::dialect
