// The database routines on a small hand-made plant: destinations and anomalies of a few slaughter
// records, three lots, the companies of two users, the session's company and the hours of a
// chamber opening.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "plantdb/DatabaseError.h"
#include "plantdb/catalog/PlantSchema.h"
#include "tests/plantdb/catalog/SqliteTestConnection.h"
#include "tests/support/RowNames.h"

namespace plantdb::catalog {
namespace {

using test::exec;
using test::scalar;

// Sets the user alone and leaves the rest of the session at its defaults. The company therefore
// starts unset, which the tests below rely on when they expect NULL from
// quira_pkg_quira_get_empresa.
SessionState sessionOf(std::string user) {
    SessionState state;
    state.user = std::move(user);
    return state;
}

// Expected values throughout the tests are worked out from these rows, so a changed row can shift
// many of them. Several gaps are deliberate inputs: destination 99 and anomaly code XYZ have no
// row that describes them, ZZ has no priority, and order 72 names an entity that does not exist
// and no property. HEM is recorded twice on side A of record 100, as ids 1 and 4, which gives the
// distinct flag something to drop. A NULL BANDA marks an anomaly of the whole carcass.
constexpr const char* plantData = R"(
INSERT INTO "QUIRA_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE, SIGLA, PRIORIDADE) VALUES
    (10, 'UE', 1), (20, 'CHN', 2), (30, 'EUA', 2), (40, 'RUS', 3), (50, 'ZZ', NULL);
-- Where any carcass may go: MI and FEI. Not so: an inactive one, a by-product destination, one
-- with a pH limit, one with a traceability class.
INSERT INTO "QUIRA_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE, SIGLA, PRIORIDADE, TIPO_DESTINO, ATIVO,
    CLASSIFICACAO_RASTREABILIDADE, MINIMO_PH, LIMITE_PH, MINIMO_PH_MATURADO, LIMITE_PH_MATURADO) VALUES
    (60, 'MI', 9, 'P', 1, NULL, NULL, NULL, NULL, NULL), (61, 'FEI', 8, 'P', 1, NULL, NULL, NULL, NULL, NULL),
    (62, 'OLD', 7, 'P', 0, NULL, NULL, NULL, NULL, NULL), (63, 'GRX', 7, 'S', 1, NULL, NULL, NULL, NULL, NULL),
    (64, 'CHL', 7, 'P', 1, NULL, NULL, NULL, NULL, 6.0), (65, 'KOS', 7, 'P', 1, 'C', NULL, NULL, NULL, NULL);
-- Records 102 and 104 are ordinary carcasses, 103 is sent to rendering; 100 and 101 have no record.
INSERT INTO "QUIRA_PEC.TIPIFICACAO_GADO" (ID_TIPIFICACAO_GADO, GRAXARIA) VALUES (1, 0), (2, 1);
INSERT INTO "QUIRA_PEC.REGISTRO_ABATE" (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_TIPIFICACAO) VALUES
    (102, 7, 1), (103, 7, 2), (104, 7, NULL);
-- Record 100 qualifies for four destinations on side A and three on side B (one of them, 99,
-- is not a known destination); record 101 only for CHN on side A.
INSERT INTO "QUIRA_PEC.DESTINO_REGISTRO_ABATE" VALUES
    (100, 'A', 40), (100, 'A', 10), (100, 'A', 30), (100, 'A', 20),
    (100, 'B', 30), (100, 'B', 10), (100, 'B', 50), (100, 'B', 99),
    (101, 'A', 20),
    (104, 'A', 20), (104, 'A', 60);

INSERT INTO "QUIRA_PEC.MOTIVO_DESCLASSIFICACAO" (CODIGO, DESCRICAO) VALUES
    ('HEM', 'Hematoma'), ('ABS', 'Abscesso'), ('CON', 'Contusão'), ('FRA', 'Fratura');
-- Inserted out of id order: the list follows the id.
INSERT INTO "QUIRA_PEC.HISTORICO_ANOMALIA"
    (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, PONTO_CONTROLE, BANDA, CODIGO_ANOMALIA) VALUES
    (4, 100, 'PH', 'A', 'HEM'),
    (1, 100, 'PH', 'A', 'HEM'),
    (2, 100, 'PH', NULL, 'ABS'),
    (3, 100, 'PH', 'B', 'CON'),
    (5, 100, 'ABATE', 'A', 'FRA'),
    (6, 100, 'PH', 'B', 'XYZ'),
    (7, 101, 'ABATE', NULL, 'FRA'),
    (8, 102, 'PH', 'A', 'FRA'),
    (9, 104, 'PH', NULL, 'CON'),
    (10, 104, 'PH', NULL, 'CON');

INSERT INTO "QUIRA_VEN.ENTIDADE" (ID_ENTIDADE, NOME) VALUES (700, 'João da Silva');
INSERT INTO "QUIRA_PEC.PROPRIEDADE_RURAL" (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, MUNICIPIO, UF) VALUES
    (800, 700, 'Fazenda Boa Vista', 'Campo Grande', 'MS'), (801, 700, 'Sítio Novo', NULL, 'MS');
INSERT INTO "QUIRA_PEC.ORDEM_COMPRA_GADO" (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PECUARISTA, ID_PROPRIEDADE_RURAL) VALUES
    (70, 700, 800), (71, 700, 801), (72, 999, NULL);
INSERT INTO "QUIRA_PEC.LOTE_ABATE" (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (7, 70), (8, 71), (9, 72);

INSERT INTO "QUIRA.USUARIO_EMPRESA" VALUES ('PCP', 1), ('PCP', 2), ('OUTRO', 3);
)";

// GoogleTest builds a new fixture object for each test, so each one starts with its own database,
// a session for PCP and nothing kept from earlier calls. A test may change rows, drop tables or
// leave a transaction open without touching its neighbours.
class RoutinesTest : public ::testing::Test {
protected:
    // Tables must exist before plantData can fill them. The rows go in after the routines are
    // registered, so the routines have to find them when they are called and cannot rely on what
    // was there at registration.
    void SetUp() override {
        for (const auto& statement : schemaStatements(Catalog::plant()))
            exec(db(), statement);
        for (const auto& statement : sessionStatements(Catalog::plant()))
            exec(db(), statement);
        // The routines get a pointer to state_, not a snapshot. A test that changes state_
        // afterwards, directly or through runProcedure, changes what the next SQL call answers.
        registerRoutines(db(), &state_, Catalog::plant());
        exec(db(), plantData);
    }

    sqlite3* db() const { return db_.get(); }
    // From a table, as the plug-in's statements call the routines: only a statement that reads one lets them
    // keep what they read (KeptRecords.h).
    Value select(const std::string& expression) const {
        return scalar(db(), "SELECT " + expression + " FROM DUAL");
    }

    // The error text a call raises; empty when it raises none.
    std::string errorOf(const std::string& expression) const {
        // The value is thrown away; what counts is the complete what() text, including the second
        // line that names the routine. An exception of a type not derived from std::runtime_error
        // is not turned into text here and fails the test.
        try {
            select(expression);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }

    // Calls the body straight from the catalog, without SQL, on the same state_ the registered
    // functions point to, so a following select sees what the procedure set. ASSERT_NE needs a
    // function that returns void and leaves only this helper: with an unknown name the test is
    // marked as failed but carries on after the call.
    void runProcedure(const char* name, std::vector<Value> arguments) {
        const auto* routine = Catalog::plant().findRoutine(name);
        ASSERT_NE(routine, nullptr);
        routine->body(state_, arguments);
    }

    // Must stay declared above db_. Members are destroyed in reverse order, so the connection,
    // whose functions point to this state, closes while the state still exists.
    SessionState state_ = sessionOf("PCP");
    // An in-memory database belongs to the one connection that opened it. Tests that need a second
    // connection use a file instead.
    test::Connection db_ = test::openConnection(":memory:");
};

// Makes the Value hold a std::string explicitly instead of leaving the choice of alternative to a
// conversion from a pointer. The argument must not be a null pointer; use the constant null for
// SQL NULL.
Value text(const char* value) {
    return std::string(value);
}
// Stands for SQL NULL, which differs from empty text in a comparison. A list without entries is
// expected as NULL, so a routine that returned '' would fail those rows. It is defined above
// callRuns because objects of one source file are initialised in the order they appear, and
// callRuns copies it.
const Value null = Null{};

// The comparison covers the type as well as the number, since a variant first compares which
// alternative it holds. An integer 1 does not equal a double 1.0, which is why the permission rows
// expect std::int64_t and the hour rows expect doubles such as 24.0.
struct Call {
    const char* expression;
    Value expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the row in
// its output. Without it a failing row would be shown as raw bytes. The overloads for the other
// row types below serve the same end.
void PrintTo(const Call& row, std::ostream* out) {
    *out << row.expression;
}

// Each row runs on a fresh RoutinesTest database, so its call is the first one there. What calls
// leave behind for one another is covered by the tests with changes and runs further down.
class RoutineCallTest : public RoutinesTest, public ::testing::WithParamInterface<Call> {};

TEST_P(RoutineCallTest, GivesTheExpectedValue) {
    EXPECT_EQ(select(GetParam().expression), GetParam().expected) << GetParam().expression;
}

// Destinations in priority order (NULL priority last), then by code; the whole carcass
// qualifies for what both sides qualify for, and a side of an ordinary carcass that qualifies for
// nothing of its own goes where any carcass may go.
INSTANTIATE_TEST_SUITE_P(
    ConcatenaDestino, RoutineCallTest,
    ::testing::Values(
        Call{"quira_pec_pkg_destino_abate_concatena_destino(100, 'A')", text("UE, CHN, EUA, RUS")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(100, 'B')", text("UE, EUA, ZZ")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(100, 'AB')", text("UE, EUA")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(100)", text("UE, EUA")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(100.0, 'A')", text("UE, CHN, EUA, RUS")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(101, 'A')", text("CHN")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(101, 'B')", null},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(101, 'AB')", null},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(102, 'A')", text("FEI, MI")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(102, 'AB')", text("FEI, MI")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(102)", text("FEI, MI")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(103, 'A')", null},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(103)", null},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(104, 'A')", text("CHN, MI")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(104, 'B')", text("FEI, MI")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(104, 'AB')", text("MI")},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(105, 'A')", null},
        Call{"quira_pec_pkg_destino_abate_concatena_destino(NULL, 'A')", null}),
    r10::test::RowName());

// Anomalies of one control point in id order; a side also gets those of the whole carcass.
INSTANTIATE_TEST_SUITE_P(
    ConcatenaAnomalias, RoutineCallTest,
    ::testing::Values(
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'PH', 0, 0, 'A')",
             text("HEM,ABS,HEM")},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'PH', 0, 0, 'B')",
             text("ABS,CON,XYZ")},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'PH', 0, 0, 'AB')",
             text("HEM,ABS,CON,HEM,XYZ")},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'PH', 0, 1, 'AB')",
             text("HEM,ABS,CON,XYZ")},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'PH', 1, 1, 'A')",
             text("HEM - Hematoma,ABS - Abscesso")},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'PH', 1, 0, 'B')",
             text("ABS - Abscesso,CON - Contusão,XYZ")},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'ABATE', 1, 0, 'A')",
             text("FRA - Fratura")},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'ABATE', 0, 0, 'B')",
             null},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(101, 'ABATE', 0, 0, 'A')",
             text("FRA")},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(101, 'PH', 0, 0, 'AB')", null},
        Call{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, NULL, 0, 0, 'AB')", null}),
    r10::test::RowName());

// Lot 7 leads through order 70 to entity 700 and property 800. Lot 9 exists, but its order 72
// points to the missing entity 999 and to no property, so both routines answer NULL, as the name
// routine does for the unknown lot 10. Lot 8's property has no MUNICIPIO: the missing part counts
// as empty text and the separators stay, giving 'Sítio Novo - /MS' rather than NULL.
INSTANTIATE_TEST_SUITE_P(
    Lote, RoutineCallTest,
    ::testing::Values(Call{"quira_pec_pkg_lote_abate_nome_pecuarista_lote(7)", text("João da Silva")},
                      Call{"quira_pec_pkg_lote_abate_nome_pecuarista_lote(9)", null},
                      Call{"quira_pec_pkg_lote_abate_nome_pecuarista_lote(10)", null},
                      Call{"quira_pec_pkg_lote_abate_nome_pecuarista_lote(NULL)", null},
                      Call{"quira_pec_pkg_lote_abate_propriedade_rural_lote(7)",
                           text("Fazenda Boa Vista - Campo Grande/MS")},
                      Call{"quira_pec_pkg_lote_abate_propriedade_rural_lote(8)", text("Sítio Novo - /MS")},
                      Call{"quira_pec_pkg_lote_abate_propriedade_rural_lote(9)", null}),
    r10::test::RowName());

// PCP is listed for companies 1 and 2, company 3 belongs to OUTRO and 9 to nobody. A company given
// as 2.0 matches the stored 2. A NULL company answers 0, not NULL, so a condition that tests the
// result gets a definite refusal.
INSTANTIATE_TEST_SUITE_P(PermissaoEmpresa, RoutineCallTest,
                         ::testing::Values(Call{"quira_permissao_empresa(1)", Value{std::int64_t{1}}},
                                           Call{"quira_permissao_empresa(2.0)", Value{std::int64_t{1}}},
                                           Call{"quira_permissao_empresa(3)", Value{std::int64_t{0}}},
                                           Call{"quira_permissao_empresa(9)", Value{std::int64_t{0}}},
                                           Call{"quira_permissao_empresa(NULL)", Value{std::int64_t{0}}}),
                         r10::test::RowName());

// Spans as hours.minutes: 1.1041667 days is 26 h 30 min, 0.03125 days 45 min; 59.6 minutes
// round to a whole hour.
INSTANTIATE_TEST_SUITE_P(
    Horas, RoutineCallTest,
    ::testing::Values(Call{"quira_horas(1.1041667)", Value{26.3}}, Call{"quira_horas(0.03125)", Value{0.45}},
                      Call{"quira_horas(-1.1041667)", Value{-26.3}}, Call{"quira_horas(1)", Value{24.0}},
                      Call{"quira_horas(59.6 / 1440)", Value{1.0}}, Call{"quira_horas(0)", Value{0.0}},
                      Call{"quira_horas(NULL)", null}),
    r10::test::RowName());

// From 08:00 on one day to 10:30 on the next is 26.5 hours, or 1.1041667 days, which quira_horas
// writes as 26.3: 26 hours and 30 minutes, not 26.3 decimal hours. Swapping the two times must
// only turn the sign.
TEST_F(RoutinesTest, HoursBetweenClosingAndOpeningOfAChamber) {
    const double closed = DateTime::fromParts(2024, 5, 1, 8, 0).days;
    const double opened = DateTime::fromParts(2024, 5, 2, 10, 30).days;
    // std::to_string writes six decimals, so each time is rounded by up to half a millionth of a
    // day, about 0.04 seconds. That is why the day difference is compared with a tolerance of
    // 1e-6, while the hours, rounded to whole minutes, can be compared exactly.
    const auto difference = [&](double later, double earlier) {
        return "quira_diferenca_data_hora(" + std::to_string(later) + ", " + std::to_string(earlier) + ")";
    };
    const Value days = select(difference(opened, closed));
    // std::get throws when the variant holds another type. The assertion stops the test first,
    // with a clearer failure.
    ASSERT_TRUE(std::holds_alternative<double>(days));
    EXPECT_NEAR(std::get<double>(days), 1.0 + 2.5 / 24, 1e-6);
    EXPECT_EQ(select("quira_horas(" + difference(opened, closed) + ")"), Value{26.3});
    EXPECT_EQ(select("quira_horas(" + difference(closed, opened) + ")"), Value{-26.3});
    EXPECT_EQ(select("quira_diferenca_data_hora(NULL, 45000)"), null);
    EXPECT_EQ(select("quira_diferenca_data_hora(45000, NULL)"), null);
}

// Ten seconds are less than half a minute and round to zero minutes. The span is negative, so a
// sign put back after rounding would give -0.0. That equals 0.0 in a comparison, hence the
// separate look at the sign bit.
TEST_F(RoutinesTest, AFewSecondsBeforeAreZeroHoursWithoutSign) {
    // The 10.0 matters: SQLite divides two integers as integers, and -10 / 86400 would reach the
    // routine as a plain 0, with nothing left to round.
    const Value hours = select("quira_horas(-10.0 / 86400)");
    ASSERT_TRUE(std::holds_alternative<double>(hours));
    EXPECT_EQ(std::get<double>(hours), 0.0);
    EXPECT_FALSE(std::signbit(std::get<double>(hours)));
}

// The user changes after the routines were registered. The answers for companies 1 and 3 swap
// compared with PCP, which holds only if the user is read from the session at the time of the
// call.
TEST_F(RoutinesTest, PermissionFollowsTheSessionUser) {
    state_.user = "OUTRO";
    EXPECT_EQ(select("quira_permissao_empresa(1)"), Value{std::int64_t{0}});
    EXPECT_EQ(select("quira_permissao_empresa(3)"), Value{std::int64_t{1}});
}

// Covers the way from the procedure to the function through the shared session state. The integer
// 5 comes back as the double 5.0, and 2.5 comes back whole, so the company is kept as a
// floating-point number and not cut to an integer.
TEST_F(RoutinesTest, CompanyIsNullUntilSetEmpresaSetsIt) {
    EXPECT_EQ(select("quira_pkg_quira_get_empresa()"), null);
    runProcedure("QUIRA.PKG_QUIRA.SET_EMPRESA", {std::int64_t{5}});
    EXPECT_EQ(select("quira_pkg_quira_get_empresa()"), Value{5.0});
    runProcedure("QUIRA.PKG_QUIRA.SET_EMPRESA", {2.5});
    EXPECT_EQ(select("quira_pkg_quira_get_empresa()"), Value{2.5});
}

// A valid company is set first so that the last check means something: after three refused calls
// it must still be 5, so an argument has to be checked before the state is touched.
TEST_F(RoutinesTest, SetEmpresaRefusesAnythingButANumber) {
    runProcedure("QUIRA.PKG_QUIRA.SET_EMPRESA", {std::int64_t{5}});
    // Only text that does not read as a number gets the longer message about character conversion.
    // NULL and a blob stop at the general one.
    const std::vector<std::pair<Value, std::string>> refused = {
        {null, "PL/SQL: numeric or value error"},
        {text("sete"), "PL/SQL: numeric or value error: character to number conversion error"},
        {Value{plantdb::Blob{0x37}}, "PL/SQL: numeric or value error"}};
    // ADD_FAILURE records the failure without throwing, so the loop goes on to the remaining
    // arguments. Code and message are compared separately: message() carries neither the ORA
    // number nor the ORA-06512 line that appears in the text of calls made through SQL.
    for (const auto& [argument, message] : refused) {
        try {
            runProcedure("QUIRA.PKG_QUIRA.SET_EMPRESA", {argument});
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.code(), "ORA-06502");
            EXPECT_EQ(error.message(), message);
        }
    }
    EXPECT_EQ(state_.company, 5.0);
}

// The blanks around the digit are ignored. Text is therefore accepted when it reads as a number,
// in contrast to 'sete' in the test above.
TEST_F(RoutinesTest, SetEmpresaConvertsTextAsANumber) {
    runProcedure("QUIRA.PKG_QUIRA.SET_EMPRESA", {text(" 7 ")});
    EXPECT_EQ(state_.company, 7.0);
}

// The procedure takes no arguments and leaves its result in the session, where the test reads it.
// With a comma for decimals and a point for groups, 1.234,5 stands for one thousand two hundred
// thirty-four and a half, so swapping the two characters would change the value of a number.
TEST_F(RoutinesTest, SetNlsParametersReadsDatesAsDayMonthYearAndCommaDecimals) {
    runProcedure("QUIRA.SET_NLS_PARAMETERS", {});
    EXPECT_EQ(state_.nls.dateFormat, "DD/MM/YYYY");
    EXPECT_EQ(state_.nls.decimalCharacter, ',');
    EXPECT_EQ(state_.nls.groupCharacter, '.');
}

// Touches the two tables the answer depends on, one after the other. First record 101 gains UE,
// which has priority 1 and so stands before CHN with priority 2. Then UE's priority becomes 9 and
// the order turns round, although the record's own rows did not change.
TEST_F(RoutinesTest, ADataChangeShowsInTheNextCall) {
    const char* call = "quira_pec_pkg_destino_abate_concatena_destino(101, 'A')";
    EXPECT_EQ(select(call), text("CHN"));
    exec(db(), R"(INSERT INTO "QUIRA_PEC.DESTINO_REGISTRO_ABATE" VALUES (101, 'A', 10))");
    EXPECT_EQ(select(call), text("UE, CHN"));
    exec(db(), R"(UPDATE "QUIRA_PEC.DESTINO_ABATE" SET PRIORIDADE = 9 WHERE ID_DESTINO_ABATE = 10)");
    EXPECT_EQ(select(call), text("CHN, UE"));
}

// The destination routine keeps the destination table between calls; whatever changed it since, the next
// call sees the table as the connection sees it: committed or not, and no longer once rolled back.
struct DestinationChange {
    const char* name;
    const char* call;
    const char* change;  // statements run after a first call
    Value expected;
};

void PrintTo(const DestinationChange& row, std::ostream* out) {
    *out << row.name;
}

class DestinationChangeTest : public RoutinesTest, public ::testing::WithParamInterface<DestinationChange> {};

TEST_P(DestinationChangeTest, ShowsInTheNextCall) {
    // The answer does not matter here, but the call does: it lets the routine read the destination
    // table and keep it. Without it the call after the change would be the first read and would
    // pass even if kept data were never refreshed.
    select(GetParam().call);
    exec(db(), GetParam().change);
    EXPECT_EQ(select(GetParam().call), GetParam().expected);
}

// Before a change this answers 'UE, EUA, ZZ'. The record also lists destination 99 on this side,
// which has no row in the destination table and so drops out.
constexpr const char* sideB = "quira_pec_pkg_destino_abate_concatena_destino(100, 'B')";
// Record 102 has no destinations of its own, so this lists the ones open to an ordinary carcass:
// 'FEI, MI', with priorities 8 and 9. It reacts to changes in which destinations qualify, not only
// in how they are sorted.
constexpr const char* ordinarySide = "quira_pec_pkg_destino_abate_concatena_destino(102, 'A')";

// Rows with BEGIN and no end leave the transaction open, so the last call runs inside it and must
// see uncommitted data. In the two rollback rows a call runs between the change and its undoing;
// it reads ZZ with priority 0, and that order must not survive into the final answer. A
// destination whose SIGLA becomes NULL leaves the list altogether. With ATIVO 0, FEI is no longer
// offered to an ordinary carcass.
INSTANTIATE_TEST_SUITE_P(
    Changes, DestinationChangeTest,
    ::testing::Values(
        DestinationChange{
            "Committed", sideB,
            R"(UPDATE "QUIRA_PEC.DESTINO_ABATE" SET PRIORIDADE = 0 WHERE ID_DESTINO_ABATE = 50)",
            text("ZZ, UE, EUA")},
        DestinationChange{
            "InATransaction", sideB,
            R"(BEGIN; UPDATE "QUIRA_PEC.DESTINO_ABATE" SET PRIORIDADE = 0 WHERE ID_DESTINO_ABATE = 50)",
            text("ZZ, UE, EUA")},
        DestinationChange{
            "CodeRemovedInATransaction", sideB,
            R"(BEGIN; UPDATE "QUIRA_PEC.DESTINO_ABATE" SET SIGLA = NULL WHERE ID_DESTINO_ABATE = 10)",
            text("EUA, ZZ")},
        DestinationChange{
            "RolledBack", sideB,
            R"(BEGIN; UPDATE "QUIRA_PEC.DESTINO_ABATE" SET PRIORIDADE = 0 WHERE ID_DESTINO_ABATE = 50;
               SELECT quira_pec_pkg_destino_abate_concatena_destino(100, 'B'); ROLLBACK)",
            text("UE, EUA, ZZ")},
        DestinationChange{
            "RolledBackToASavepoint", sideB,
            R"(BEGIN; SAVEPOINT S; UPDATE "QUIRA_PEC.DESTINO_ABATE" SET PRIORIDADE = 0 WHERE ID_DESTINO_ABATE = 50;
               SELECT quira_pec_pkg_destino_abate_concatena_destino(100, 'B'); ROLLBACK TO S)",
            text("UE, EUA, ZZ")},
        DestinationChange{"OrdinaryOneDeactivated", ordinarySide,
                          R"(UPDATE "QUIRA_PEC.DESTINO_ABATE" SET ATIVO = 0 WHERE ID_DESTINO_ABATE = 61)",
                          text("MI")},
        DestinationChange{
            "OrdinaryOneAdded", ordinarySide,
            R"(BEGIN; INSERT INTO "QUIRA_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE, SIGLA, PRIORIDADE,
                                 TIPO_DESTINO, ATIVO) VALUES (66, 'AAA', 1, 'P', 1))",
            text("AAA, FEI, MI")}),
    r10::test::RowName());

// The routine reads both sides of a record when asked for one; a change of the other side's destinations
// made before that side is asked for shows in its answer.
struct OtherSideChange {
    const char* name;
    const char* change;  // statements run between the call for side A and the call for side B
    Value expected;      // side B's answer
};

void PrintTo(const OtherSideChange& row, std::ostream* out) {
    *out << row.name;
}

class OtherSideChangeTest : public RoutinesTest, public ::testing::WithParamInterface<OtherSideChange> {};

// The call for side A is checked and also does the preparing: it makes the routine read record 100
// before the change. Side B is deliberately not asked for until after the change, so an answer put
// together from the earlier read would be out of date.
TEST_P(OtherSideChangeTest, ShowsWhenThatSideIsAskedFor) {
    EXPECT_EQ(select("quira_pec_pkg_destino_abate_concatena_destino(100, 'A')"), text("UE, CHN, EUA, RUS"));
    exec(db(), GetParam().change);
    EXPECT_EQ(select(sideB), GetParam().expected);
}

// In the row that adds destination 20, CHN and EUA share priority 2, so the code decides and CHN
// comes first. In the rollback row both sides are deleted and side A is asked for inside the
// transaction; afterwards side B must have its three known destinations again, not the empty
// result that held for a moment.
INSTANTIATE_TEST_SUITE_P(
    Changes, OtherSideChangeTest,
    ::testing::Values(
        OtherSideChange{"Committed",
                        R"(DELETE FROM "QUIRA_PEC.DESTINO_REGISTRO_ABATE"
                            WHERE ID_REGISTRO_ABATE = 100 AND BANDA = 'B' AND ID_DESTINO_ABATE = 50)",
                        text("UE, EUA")},
        OtherSideChange{"InATransaction",
                        R"(BEGIN; DELETE FROM "QUIRA_PEC.DESTINO_REGISTRO_ABATE"
                            WHERE ID_REGISTRO_ABATE = 100 AND BANDA = 'B' AND ID_DESTINO_ABATE = 50)",
                        text("UE, EUA")},
        OtherSideChange{"AddedAndCommitted",
                        R"(INSERT INTO "QUIRA_PEC.DESTINO_REGISTRO_ABATE" VALUES (100, 'B', 20))",
                        text("UE, CHN, EUA, ZZ")},
        OtherSideChange{
            "RolledBack",
            R"(BEGIN; DELETE FROM "QUIRA_PEC.DESTINO_REGISTRO_ABATE" WHERE ID_REGISTRO_ABATE = 100;
                           SELECT quira_pec_pkg_destino_abate_concatena_destino(100, 'A'); ROLLBACK)",
            text("UE, EUA, ZZ")}),
    r10::test::RowName());

// A change another connection commits shows too.
TEST(RoutineConnection, SeesAChangeAnotherConnectionCommits) {
    // The database has to be a file, because two connections cannot share a plain ':memory:' one.
    // A file left by an earlier run is removed first, or creating the schema would meet tables
    // that already exist.
    const auto path = std::filesystem::path(::testing::TempDir()) / "routines_other_connection.db";
    std::filesystem::remove(path);
    const auto db = test::openConnection(path.string());
    for (const auto& statement : schemaStatements(Catalog::plant()))
        exec(db.get(), statement);
    SessionState state = sessionOf("PCP");
    registerRoutines(db.get(), &state, Catalog::plant());
    exec(db.get(), plantData);
    const char* call = "SELECT quira_pec_pkg_destino_abate_concatena_destino(100, 'B') FROM DUAL";
    EXPECT_EQ(scalar(db.get(), call), text("UE, EUA, ZZ"));

    // The second connection runs a plain UPDATE and needs no routines registered. Its change is
    // not counted by sqlite3_total_changes on the first connection, so watching that connection's
    // own writes would not be enough to notice that kept data is out of date.
    const auto other = test::openConnection(path.string());
    exec(other.get(), R"(UPDATE "QUIRA_PEC.DESTINO_ABATE" SET PRIORIDADE = 0 WHERE ID_DESTINO_ABATE = 50)");
    EXPECT_EQ(scalar(db.get(), call), text("ZZ, UE, EUA"));
}

// The destination and the anomaly routines keep what they read of a record for their later calls on it. A run
// of calls in one session, each answered as the data stands when it is asked: in whatever order the sides
// come, whatever the flags, and whoever changed the data in between.
struct Step {
    // ask compares an answer, change runs on the connection under test, and commitElsewhere opens
    // a second connection to the same file for its statements.
    enum Kind { ask, change, commitElsewhere };
    Kind kind;
    std::string sql;  // ask: the call; otherwise statements run on this or on another connection
    // Read for ask steps only. The other kinds leave it at NULL and nothing looks at it.
    Value expected = Null{};
};

// Takes just the call itself; the test puts SELECT and FROM DUAL around it. The free functions
// share their names with the enumerators, so inside them the kind is written as Step::ask.
Step ask(std::string call, Value expected) {
    return {Step::ask, std::move(call), std::move(expected)};
}
// A transaction may span steps: one step can hold BEGIN and a later one ROLLBACK or COMMIT, and
// the calls between them run inside it.
Step change(std::string statements) {
    return {Step::change, std::move(statements)};
}
// The statements must commit by themselves, since the connection closes right after them and an
// open transaction would be rolled back. Do not place this step while the run holds a write
// transaction of its own: SQLite allows one writer at a time, and the other connection would find
// the database locked.
Step commitElsewhere(std::string statements) {
    return {Step::commitElsewhere, std::move(statements)};
}

// The record goes into the SQL unquoted, so it can be a whole number, a fraction such as 100.5 or
// a column name such as column1. The side is put in quotes, so a NULL side cannot be expressed
// this way.
std::string destinos(const char* record, const char* side) {
    return std::string("quira_pec_pkg_destino_abate_concatena_destino(") + record + ", '" + side + "')";
}
// The two flags are passed in the routine's order, description first and distinct second. Swapping
// them still gives a valid call, but a different list: for side A of record 100, (1, 0) gives
// three entries with descriptions and (0, 1) gives 'HEM,ABS'.
std::string anomalias(const char* record, const char* point, int withDescription, int distinct,
                      const char* side) {
    return std::string("quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(") + record + ", '" +
           point + "', " + std::to_string(withDescription) + ", " + std::to_string(distinct) + ", '" + side +
           "')";
}

struct CallRun {
    // Becomes part of the database file's name, so it must be unique among the rows and fit in a
    // file name. Two rows with the same name could delete or change each other's file when they
    // run side by side.
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const CallRun& row, std::ostream* out) {
    *out << row.name;
}

// On a file, so that another connection can change it.
class CallRunTest : public ::testing::TestWithParam<CallRun> {
protected:
    // The schema and the rows are written to the file before the first step, so a connection
    // opened by a commitElsewhere step finds them complete.
    void SetUp() override {
        for (const auto& statement : schemaStatements(Catalog::plant()))
            exec(db_.get(), statement);
        registerRoutines(db_.get(), &state_, Catalog::plant());
        exec(db_.get(), plantData);
    }
    void TearDown() override { std::filesystem::remove(path_); }

    sqlite3* db() const { return db_.get(); }

    // The rows run apart, at the same time.
    const std::string path_ = (std::filesystem::path(::testing::TempDir()) /
                               ("routines_run_" + std::string(GetParam().name) + ".db"))
                                  .string();
    SessionState state_ = sessionOf("PCP");
    // The initialiser reads path_, so path_ must stay declared above this member. state_ stays
    // above it as well, so that the connection closes before the state its functions point to is
    // destroyed.
    test::Connection db_ = [this] {
        // A run that was broken off never reaches TearDown. Removing its file here lets the schema
        // be created on an empty database.
        std::filesystem::remove(path_);
        return test::openConnection(path_);
    }();
};

// The steps share one database, one session and whatever the routines have kept, so their order is
// part of the test. A wrong answer is recorded and the run continues, which shows whether later
// answers are affected too.
TEST_P(CallRunTest, EachCallAnswersAsTheDataStands) {
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::ask:
                EXPECT_EQ(scalar(db(), "SELECT " + step.sql + " FROM DUAL"), step.expected) << step.sql;
                break;
            case Step::change:
                exec(db(), step.sql);
                break;
            case Step::commitElsewhere:
                // The temporary connection lives until exec returns and is closed before the next
                // step. The following call therefore meets a finished commit, with no lock left on
                // the file.
                exec(test::openConnection(path_).get(), step.sql);
                break;
        }
    }
}

// Expected answers follow from plantData and the earlier steps of the same row. New anomalies use
// id 11, above the stored ids, so they come last. Side A of record 100 collects ids 1, 2 and 4,
// 'HEM,ABS,HEM'; deleting id 2 leaves 'HEM,HEM' until ROLLBACK brings ABS back. Marking record 104
// for rendering takes away only the destinations side B had for lack of its own: side A still
// answers 'CHN, MI', side B becomes NULL, and so does the whole carcass, which needs both.
const std::vector<CallRun> callRuns = {
    {"AnomaliesSideBBeforeSideA",
     {ask(anomalias("100", "PH", 0, 0, "B"), text("ABS,CON,XYZ")),
      ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,ABS,HEM")),
      ask(anomalias("100", "PH", 0, 0, "B"), text("ABS,CON,XYZ"))}},
    {"AnomaliesOfTheWholeCarcassTwice",
     {ask(anomalias("100", "PH", 0, 0, "AB"), text("HEM,ABS,CON,HEM,XYZ")),
      ask(anomalias("100", "PH", 0, 0, "AB"), text("HEM,ABS,CON,HEM,XYZ")),
      ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,ABS,HEM"))}},
    {"AnomaliesOnSideAOnly",
     {ask(anomalias("102", "PH", 0, 0, "A"), text("FRA")), ask(anomalias("102", "PH", 0, 0, "B"), null),
      ask(anomalias("102", "PH", 1, 0, "AB"), text("FRA - Fratura"))}},
    {"AnomaliesOfTheWholeCarcassOnly",
     {ask(anomalias("104", "PH", 0, 0, "B"), text("CON,CON")),
      ask(anomalias("104", "PH", 0, 1, "A"), text("CON")),
      ask(anomalias("104", "PH", 1, 1, "AB"), text("CON - Contusão")),
      ask(anomalias("104", "PH", 0, 0, "AB"), text("CON,CON"))}},
    {"AnomaliesDistinctAndNotWithAndWithoutDescriptions",
     {ask(anomalias("100", "PH", 0, 1, "A"), text("HEM,ABS")),
      ask(anomalias("100", "PH", 1, 0, "A"), text("HEM - Hematoma,ABS - Abscesso,HEM - Hematoma")),
      ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,ABS,HEM")),
      ask(anomalias("100", "PH", 1, 1, "B"), text("ABS - Abscesso,CON - Contusão,XYZ"))}},
    {"AnomaliesAtAnotherControlPoint",
     {ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,ABS,HEM")),
      ask(anomalias("100", "ABATE", 0, 0, "A"), text("FRA")),
      ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,ABS,HEM"))}},
    {"AnomalyOfTheOtherSideAddedBeforeItIsAsked",
     {ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,ABS,HEM")),
      change(R"(INSERT INTO "QUIRA_PEC.HISTORICO_ANOMALIA" VALUES (11, 100, 'PH', 'B', 'FRA', NULL))"),
      ask(anomalias("100", "PH", 0, 0, "B"), text("ABS,CON,XYZ,FRA"))}},
    {"AnomalyOfTheWholeCarcassRemovedInATransaction",
     {ask(anomalias("100", "PH", 0, 0, "AB"), text("HEM,ABS,CON,HEM,XYZ")),
      change(R"(BEGIN; DELETE FROM "QUIRA_PEC.HISTORICO_ANOMALIA" WHERE ID_HISTORICO_ANOMALIA = 2)"),
      ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,HEM")), change("ROLLBACK"),
      ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,ABS,HEM"))}},
    {"AnomalyDescriptionChangedByAnotherConnection",
     {ask(anomalias("100", "PH", 1, 0, "A"), text("HEM - Hematoma,ABS - Abscesso,HEM - Hematoma")),
      commitElsewhere(
          R"(UPDATE "QUIRA_PEC.MOTIVO_DESCLASSIFICACAO" SET DESCRICAO = 'Edema' WHERE CODIGO = 'HEM')"),
      ask(anomalias("100", "PH", 1, 1, "B"), text("ABS - Abscesso,CON - Contusão,XYZ")),
      ask(anomalias("100", "PH", 1, 1, "A"), text("HEM - Edema,ABS - Abscesso"))}},
    {"AnomalyAddedByAnotherConnection",
     {ask(anomalias("102", "PH", 0, 0, "A"), text("FRA")),
      commitElsewhere(
          R"(INSERT INTO "QUIRA_PEC.HISTORICO_ANOMALIA" VALUES (11, 102, 'PH', NULL, 'HEM', NULL))"),
      ask(anomalias("102", "PH", 0, 0, "B"), text("HEM"))}},
    {"DestinationsSideBBeforeSideA",
     {ask(destinos("100", "B"), text("UE, EUA, ZZ")), ask(destinos("100", "A"), text("UE, CHN, EUA, RUS")),
      ask(destinos("100", "AB"), text("UE, EUA")), ask(destinos("100", "AB"), text("UE, EUA"))}},
    {"OrdinaryCarcassBothSidesAndTheWhole",
     {ask(destinos("104", "A"), text("CHN, MI")), ask(destinos("104", "B"), text("FEI, MI")),
      ask(destinos("104", "AB"), text("MI")), ask(destinos("104", "B"), text("FEI, MI"))}},
    {"CarcassTypifiedForRenderingBeforeTheOtherSideIsAsked",
     {ask(destinos("102", "A"), text("FEI, MI")),
      change(R"(UPDATE "QUIRA_PEC.REGISTRO_ABATE" SET ID_TIPIFICACAO = 2 WHERE ID_REGISTRO_ABATE = 102)"),
      ask(destinos("102", "B"), null)}},
    {"TypificationMarkedForRenderingByAnotherConnection",
     {ask(destinos("104", "B"), text("FEI, MI")),
      commitElsewhere(
          R"(UPDATE "QUIRA_PEC.TIPIFICACAO_GADO" SET GRAXARIA = 1 WHERE ID_TIPIFICACAO_GADO IN (1, 2);
                         UPDATE "QUIRA_PEC.REGISTRO_ABATE" SET ID_TIPIFICACAO = 1 WHERE ID_REGISTRO_ABATE = 104)"),
      ask(destinos("104", "A"), text("CHN, MI")), ask(destinos("104", "B"), null),
      ask(destinos("104", "AB"), null)}},
    {"DestinationsOfTheOtherSideRemovedInATransaction",
     {ask(destinos("104", "A"), text("CHN, MI")),
      change(
          R"(BEGIN; DELETE FROM "QUIRA_PEC.DESTINO_REGISTRO_ABATE" WHERE ID_REGISTRO_ABATE = 104 AND BANDA = 'A')"),
      ask(destinos("104", "AB"), text("FEI, MI")), change("COMMIT"),
      ask(destinos("104", "A"), text("FEI, MI"))}},
    // A call on a record reads the records whose ids follow it too (the report asks for an opening's records
    // one after another): each neighbour answers for itself, a change to one is seen, an earlier record asked
    // later is read then, and an id between whole ones is its own record.
    {"NeighboursReadTogetherAnswerEachForItself",
     {ask(destinos("100", "A"), text("UE, CHN, EUA, RUS")), ask(destinos("101", "A"), text("CHN")),
      ask(destinos("101", "B"), null), ask(destinos("102", "B"), text("FEI, MI")),
      ask(destinos("103", "A"), null), ask(destinos("104", "AB"), text("MI")),
      ask(destinos("105", "A"), null), ask(anomalias("100", "PH", 0, 0, "B"), text("ABS,CON,XYZ")),
      ask(anomalias("101", "PH", 0, 0, "A"), null), ask(anomalias("102", "PH", 0, 0, "A"), text("FRA")),
      ask(anomalias("104", "PH", 0, 1, "B"), text("CON"))}},
    {"ANeighbourChangedBeforeItIsAsked",
     {ask(destinos("100", "A"), text("UE, CHN, EUA, RUS")),
      change(R"(INSERT INTO "QUIRA_PEC.DESTINO_REGISTRO_ABATE" VALUES (101, 'B', 40))"),
      ask(destinos("101", "B"), text("RUS")), ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,ABS,HEM")),
      commitElsewhere(
          R"(INSERT INTO "QUIRA_PEC.HISTORICO_ANOMALIA" VALUES (11, 103, 'PH', 'A', 'HEM', NULL))"),
      ask(anomalias("103", "PH", 0, 0, "A"), text("HEM"))}},
    {"AnEarlierRecordAskedAfterALaterOne",
     {ask(destinos("104", "A"), text("CHN, MI")), ask(destinos("100", "B"), text("UE, EUA, ZZ")),
      ask(destinos("104", "B"), text("FEI, MI")), ask(anomalias("104", "PH", 0, 0, "A"), text("CON,CON")),
      ask(anomalias("100", "PH", 0, 0, "A"), text("HEM,ABS,HEM"))}},
    {"AnIdBetweenWholeOnesIsARecordOfItsOwn",
     {change(R"(INSERT INTO "QUIRA_PEC.DESTINO_REGISTRO_ABATE" VALUES (100.5, 'A', 10);
                INSERT INTO "QUIRA_PEC.HISTORICO_ANOMALIA" VALUES (11, 100.5, 'PH', 'B', 'FRA', NULL))"),
      ask(destinos("100", "A"), text("UE, CHN, EUA, RUS")), ask(destinos("100.5", "A"), text("UE")),
      ask(destinos("100.25", "A"), null), ask(anomalias("100.5", "PH", 0, 0, "B"), text("FRA")),
      ask(anomalias("100", "PH", 0, 0, "B"), text("ABS,CON,XYZ")),
      ask(anomalias("100.25", "PH", 0, 0, "B"), null)}},
};

INSTANTIATE_TEST_SUITE_P(Runs, CallRunTest, ::testing::ValuesIn(callRuns), r10::test::RowName());

// One statement asks for a record again after this connection changed it between two of its rows: the later
// row sees the change.
struct ChangeWithinAStatement {
    const char* name;
    // A std::string because anomalias and destinos build it when the row is created; a pointer
    // into their temporary result would dangle.
    std::string call;  // of column1, the record
    const char* change;
    // The answer in the statement's first row, before the change; after is the answer for the same
    // record in its second row.
    Value before;
    Value after;
};

void PrintTo(const ChangeWithinAStatement& row, std::ostream* out) {
    *out << row.name;
}

class ChangeWithinAStatementTest : public RoutinesTest,
                                   public ::testing::WithParamInterface<ChangeWithinAStatement> {};

// Steps through the statement by hand, because the change has to happen while it is still running.
// A helper that returns just a finished result leaves no room between two rows.
TEST_P(ChangeWithinAStatementTest, ShowsInTheStatementsLaterRows) {
    // Both rows name record 100, and SQLite calls the column of a VALUES list column1. DUAL has
    // one row, so the join keeps the count at two; it is there to make the statement read a table,
    // the condition under which the routines keep what they read.
    const std::string sql = "SELECT " + GetParam().call + " FROM (VALUES (100), (100)) CROSS JOIN DUAL";
    sqlite3_stmt* raw = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK);
    // Takes ownership as soon as the prepare has succeeded. A later ASSERT that returns early
    // still finalizes the statement, and does so before the fixture closes the connection.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
    EXPECT_EQ(r10::test::columnValue(raw, 0), GetParam().before);
    // Runs on the same connection while the SELECT is halfway through, which SQLite permits. Data
    // kept for the length of a statement would now be out of date for the second row.
    exec(db(), GetParam().change);
    ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
    EXPECT_EQ(r10::test::columnValue(raw, 0), GetParam().after);
}

// The added anomaly belongs to the whole carcass, so side A gets it too, last because of its id.
// The DELETE removes destination 10 from both sides of record 100, and side B goes from 'UE, EUA,
// ZZ' to 'EUA, ZZ'.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeWithinAStatementTest,
    ::testing::Values(
        ChangeWithinAStatement{
            "AnomalyAdded", anomalias("column1", "PH", 0, 0, "A"),
            R"(INSERT INTO "QUIRA_PEC.HISTORICO_ANOMALIA" VALUES (11, 100, 'PH', NULL, 'FRA', NULL))",
            text("HEM,ABS,HEM"), text("HEM,ABS,HEM,FRA")},
        ChangeWithinAStatement{
            "DestinationRemoved", destinos("column1", "B"),
            R"(DELETE FROM "QUIRA_PEC.DESTINO_REGISTRO_ABATE" WHERE ID_REGISTRO_ABATE = 100 AND ID_DESTINO_ABATE = 10)",
            text("UE, EUA, ZZ"), text("EUA, ZZ")}),
    r10::test::RowName());

// Text given for a NUMBER parameter converts as Oracle converts it.
TEST_F(RoutinesTest, TextForANumberParameterConverts) {
    EXPECT_EQ(select("quira_pec_pkg_destino_abate_concatena_destino(' 101 ', 'A')"), text("CHN"));
}

// The kept statement is reset between rows, so every row of one statement gets its own answer.
TEST_F(RoutinesTest, EveryRowOfOneStatementGetsItsOwnAnswer) {
    // Record 100 stands first and last, so something left over from 102 or 101 would show in the
    // last field. group_concat skips NULL without a trace, so the list uses only records that have
    // an answer on side A; a record such as 103 would make its field vanish.
    EXPECT_EQ(scalar(db(),
                     "SELECT group_concat(quira_pec_pkg_destino_abate_concatena_destino(column1, 'A'), '|') "
                     "FROM (VALUES (100), (102), (101), (100))"),
              text("UE, CHN, EUA, RUS|FEI, MI|CHN|UE, CHN, EUA, RUS"));
}

// The error is the full text a caller sees: the error itself, then a line that names the routine
// by its Oracle name, not by the SQLite function name used in the call.
struct RefusedCall {
    const char* expression;
    const char* error;
};

void PrintTo(const RefusedCall& row, std::ostream* out) {
    *out << row.expression;
}

class RefusedCallTest : public RoutinesTest, public ::testing::WithParamInterface<RefusedCall> {};

// The text must match exactly. A call that raises nothing yields an empty string from errorOf and
// fails as well.
TEST_P(RefusedCallTest, RaisesAnOracleErrorNamingTheRoutine) {
    EXPECT_EQ(errorOf(GetParam().expression), GetParam().error);
}

// A NULL side is refused although leaving the argument out means the whole carcass, so callers
// cannot pass NULL to get the default. A NULL record or control point, on the other hand, is
// accepted and answers NULL. Arguments are not converted freely: the blob x'31' is no number and
// the integer 7 is no control point. 1e300 is a valid number but too large a span, so it gets the
// overflow error instead of ORA-06502.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, RefusedCallTest,
    ::testing::Values(
        RefusedCall{"quira_pec_pkg_destino_abate_concatena_destino(100, 'C')",
                    "ORA-06502: PL/SQL: numeric or value error: argument 2 (LADO) must be 'A', 'B' or 'AB'\n"
                    "ORA-06512: at \"QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO\""},
        RefusedCall{"quira_pec_pkg_destino_abate_concatena_destino(100, NULL)",
                    "ORA-06502: PL/SQL: numeric or value error: argument 2 (LADO) must be 'A', 'B' or 'AB'\n"
                    "ORA-06512: at \"QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO\""},
        RefusedCall{"quira_pec_pkg_destino_abate_concatena_destino('cem', 'A')",
                    "ORA-06502: PL/SQL: numeric or value error: character to number conversion error\n"
                    "ORA-06512: at \"QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO\""},
        RefusedCall{
            "quira_pec_pkg_destino_abate_concatena_destino(x'31', 'A')",
            "ORA-06502: PL/SQL: numeric or value error: argument 1 (ID_REGISTRO_ABATE) must be a number\n"
            "ORA-06512: at \"QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO\""},
        RefusedCall{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'PH', 2, 0, 'A')",
                    "ORA-06502: PL/SQL: numeric or value error: argument 3 (COM_DESCRICAO) must be 0 or 1\n"
                    "ORA-06512: at \"QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL\""},
        RefusedCall{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 7, 0, 0, 'A')",
                    "ORA-06502: PL/SQL: numeric or value error: argument 2 (PONTO) must be text\n"
                    "ORA-06512: at \"QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL\""},
        RefusedCall{"quira_horas('26:30')",
                    "ORA-06502: PL/SQL: numeric or value error: character to number conversion error\n"
                    "ORA-06512: at \"QUIRA.HORAS\""},
        RefusedCall{"quira_horas(1e300)", "ORA-01426: numeric overflow\nORA-06512: at \"QUIRA.HORAS\""}),
    r10::test::RowName());

// For a caller NULL means that the record has no anomalies. A failed read must not end in the same
// answer, so SQLite's own message is passed on inside an ORA-00600 error. The table is dropped
// after registration, so the failure comes up at the call.
TEST_F(RoutinesTest, AMissingDataTableIsAnErrorNotAnEmptyList) {
    exec(db(), R"(DROP TABLE "QUIRA_PEC.HISTORICO_ANOMALIA")");
    EXPECT_EQ(
        errorOf("quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(100, 'PH', 0, 0, 'A')"),
        "ORA-00600: internal error: no such table: QUIRA_PEC.HISTORICO_ANOMALIA (SQL logic error)\n"
        "ORA-06512: at \"QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL\"");
}

// The routines keep prepared statements; closing must still succeed and release them (the
// sanitizer build reports anything left behind).
TEST(RoutineConnection, ClosesCleanlyAfterEveryRoutineRan) {
    // Declared before the database is opened because both registrations hold its address, and it
    // must last until the connection is closed.
    SessionState state = sessionOf("PCP");
    // A raw handle instead of test::Connection, because the test has to see what sqlite3_close
    // returns. That function answers SQLITE_BUSY while prepared statements are still open, which
    // is how a statement that was not released would show.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const auto& statement : schemaStatements(Catalog::plant()))
        exec(db, statement);
    // The tables are empty, which is enough: the routines have to run their queries, not find
    // anything. The destination routine is called with one and with two arguments, so both forms
    // take part.
    const char* everyRoutine = R"(SELECT quira_pkg_quira_get_empresa(), quira_permissao_empresa(1),
                       quira_horas(quira_diferenca_data_hora(2, 1)),
                       quira_pec_pkg_destino_abate_concatena_destino(1),
                       quira_pec_pkg_destino_abate_concatena_destino(1, 'A'),
                       quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(1, 'PH', 0, 0, 'AB'),
                       quira_pec_pkg_lote_abate_nome_pecuarista_lote(1),
                       quira_pec_pkg_lote_abate_propriedade_rural_lote(1))";
    registerRoutines(db, &state, Catalog::plant());
    exec(db, everyRoutine);
    // Registering again replaces the functions; the statements of the first registration go with them.
    registerRoutines(db, &state, Catalog::plant());
    // Runs the routines again so that the second registration also has statements of its own in
    // use when the connection closes.
    exec(db, everyRoutine);
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

}  // namespace
}  // namespace plantdb::catalog
