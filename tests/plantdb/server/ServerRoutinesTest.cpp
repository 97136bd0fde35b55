// The plant's routines on the server give what the embedded database's give: on the demo plant that
// r10 demo-db --server loads and the embedded file of the same seed, every routine is called through plain
// SQL on both, over the rows the report reads them for, and the results are compared value by value. The
// embedded side is a Session with the role on; the server side the login through PgConnection after the
// role's gate.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plantdb/DatabaseError.h"
#include "plantdb/Session.h"
#include "plantdb/server/ServerSchema.h"
#include "tests/support/RowNames.h"
#include "tests/support/ServerCluster.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using plantdb::server::PgConnection;
using r10::test::ProgramRun;
using r10::test::ServerDatabase;

// Plain strings here, since Session and PgConnection take them so; they are converted to QString
// just for the program's environment.
const std::string kLoginPassword = "login-password";
const std::string kRolePassword = "role-password";

// One value of a result. The embedded engine computes numbers in doubles (a date is a day count near 45000,
// so a difference of two carries about 1e-11 of error), the server in exact decimals: a number equals the
// server's text when that reads as the same number to nine places.
using Cell = std::optional<std::string>;  // nothing for NULL

// Serves failure messages and also builds SQL: a whole number comes out as bare digits, which the
// tests below put into statements and parameters. Text is quoted, so '1' and 1 can be told apart
// in a message.
std::string describe(const plantdb::Value& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&value)) {
        // 17 significant digits are enough to tell any two doubles apart. The longest such text
        // has 24 characters (sign, point, 17 digits and a four-digit-wide exponent with its e), so
        // 32 bytes hold it with the terminator.
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", *real);
        return text;
    }
    if (const auto* text = std::get_if<std::string>(&value))
        return "'" + *text + "'";
    return plantdb::isNull(value) ? "<null>" : "<date or binary>";
}

// NULL matches only NULL, and text has to be identical. A date or a binary value matches nothing,
// so a routine that returned one would need a new branch here.
bool same(const plantdb::Value& embedded, const Cell& server) {
    if (plantdb::isNull(embedded))
        return !server;
    if (!server)
        return false;
    if (const auto* text = std::get_if<std::string>(&embedded))
        return *text == *server;
    const auto* whole = std::get_if<std::int64_t>(&embedded);
    const auto* real = std::get_if<double>(&embedded);
    if (!whole && !real)
        return false;
    const double expected = whole ? static_cast<double>(*whole) : *real;
    std::size_t read = 0;
    const double actual = std::stod(*server, &read);
    // The whole text must be read as a number: "12abc" would give read 2 against a size of 5 and
    // fail, while "1.50" equals 1.5. The tolerance is absolute up to 1 and relative above it, so
    // an expected 45000 may differ by 4.5e-5. Text with no number at its start makes stod throw,
    // which fails the test as well.
    return read == server->size() && std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

class ServerRoutines : public testing::Test {
protected:
    // Fills the two plants, then opens one session on each and brings both to the same state: role
    // on, language settings made. The sessions stay open for the whole suite, so settings made by
    // one test are still there in the next. Each suite derived from this class runs the setup
    // again for itself.
    static void SetUpTestSuite() {
        database_ = std::make_unique<ServerDatabase>();
        folder_ = std::make_unique<QTemporaryDir>();
        QProcessEnvironment environment = r10::test::clusterEnvironment();
        environment.insert(QStringLiteral("R10_DB_PASSWORD"), QString::fromStdString(kLoginPassword));
        environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), QString::fromStdString(kRolePassword));
        const QString user = QString::fromStdString(database_->login());
        const QString file = folder_->filePath(QStringLiteral("demo.db"));
        // Two runs of the same program that differ just in where they write. The shared seed is
        // what makes the rows equal, and so makes a comparison value by value possible.
        for (const QStringList& target :
             {QStringList{QStringLiteral("--server"), QString::fromStdString(database_->conninfo())},
              QStringList{QStringLiteral("--out"), file}}) {
            const ProgramRun run =
                r10::test::runProgram(QStringLiteral(R10_BINARY),
                                      QStringList{QStringLiteral("demo-db")} + target +
                                          QStringList{QStringLiteral("--seed"), QStringLiteral("7"),
                                                      QStringLiteral("--user"), user},
                                      environment);
            ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        }
        // Opened after the loop, because the program has to have written the file first. The user
        // and both passwords are the ones it was loaded with.
        embedded_ =
            std::make_unique<plantdb::Session>(file.toStdString(), database_->login(), kLoginPassword);
        embedded_->execute("SET ROLE QUIRA_USER IDENTIFIED BY \"" + kRolePassword + "\"");
        // Replaces the null pointer with a plain login; the role comes in the next statement,
        // through the same gate that the tests of a fresh login go through.
        server_ = login();
        plantdb::server::enableRole(*server_, "QUIRA_USER", kRolePassword);
        // As the plug-in's session does after it connects.
        embedded_->execute("BEGIN QUIRA.SET_NLS_PARAMETERS; END;");
        server_->execute("SELECT quira.set_nls_parameters()");
        // Picks the day with the most slaughter records, so that the routines called per record
        // get many rows. Among days with equal counts the second sort key, the day's text,
        // decides, which keeps the choice the same from run to run. The plant must hold at least
        // one record, since front() is taken unchecked.
        busiestDay_ = std::get<std::string>(
            embedded_
                ->execute("SELECT TO_CHAR(DATA_ABATE, 'DD/MM/YYYY') FROM QUIRA_PEC.REGISTRO_ABATE "
                          "GROUP BY TO_CHAR(DATA_ABATE, 'DD/MM/YYYY') ORDER BY COUNT(*) DESC, 1")
                .rows.front()
                .front());
    }
    // Sessions go first, then the folder with the embedded file and the database they were
    // connected to.
    static void TearDownTestSuite() {
        server_.reset();
        embedded_.reset();
        folder_.reset();
        database_.reset();
    }

    // Gives a new session without the role; a caller that wants to read the plant has to call
    // enableRole on it.
    static std::unique_ptr<PgConnection> login() {
        return std::make_unique<PgConnection>(database_->conninfo(), database_->login(), kLoginPassword);
    }

    // Takes the connection as a parameter so that tests can also use it on a fresh login, not only
    // on server_.
    static std::vector<std::vector<Cell>> serverRows(PgConnection& server, const std::string& statement) {
        const plantdb::server::PgResult result = server.execute(statement);
        std::vector<std::vector<Cell>> rows(static_cast<std::size_t>(result.rowCount()));
        for (int r = 0; r < result.rowCount(); ++r) {
            for (int c = 0; c < result.columnCount(); ++c)
                rows[static_cast<std::size_t>(r)].push_back(result.value(r, c));
        }
        return rows;
    }

    // Both statements' rows, value by value; how many values after each row's first (its key) were not NULL.
    static int expectSameRows(const std::string& embeddedStatement, const std::string& serverStatement) {
        const auto expected = embedded_->execute(embeddedStatement).rows;
        const auto actual = serverRows(*server_, serverStatement);
        EXPECT_EQ(actual.size(), expected.size()) << serverStatement;
        int filled = 0;
        // The shorter side limits both loops, so a missing row or column is reported by the size
        // checks instead of being read past the end.
        for (std::size_t r = 0; r < std::min(actual.size(), expected.size()); ++r) {
            EXPECT_EQ(actual[r].size(), expected[r].size());
            for (std::size_t c = 0; c < std::min(actual[r].size(), expected[r].size()); ++c) {
                EXPECT_TRUE(same(expected[r][c], actual[r][c]))
                    << serverStatement << "\nrow " << r << " column " << c << ": embedded "
                    << describe(expected[r][c]) << ", server " << actual[r][c].value_or("<null>");
                // The condition groups as (first column or NULL) ? 0 : 1. A row of key 5, value
                // 'A' and NULL adds 1. NULLs are judged on the embedded side, as the reference.
                filled += c == 0 || plantdb::isNull(expected[r][c]) ? 0 : 1;
            }
        }
        return filled;
    }

    // The derived suites use these same objects; GoogleTest runs suites one after another, so they
    // do not overlap.
    static std::unique_ptr<ServerDatabase> database_;
    static std::unique_ptr<QTemporaryDir> folder_;
    static std::unique_ptr<plantdb::Session> embedded_;
    static std::unique_ptr<PgConnection> server_;
    static std::string busiestDay_;
};

std::unique_ptr<ServerDatabase> ServerRoutines::database_;
std::unique_ptr<QTemporaryDir> ServerRoutines::folder_;
std::unique_ptr<plantdb::Session> ServerRoutines::embedded_;
std::unique_ptr<PgConnection> ServerRoutines::server_;
std::string ServerRoutines::busiestDay_;

// The rows a routine is called for; DAY stands for the busiest day.
struct Rows {
    const char* key;
    const char* from;  // empty: one call (FROM DUAL on the embedded side)
};

// The same text goes to both databases. PostgreSQL folds unquoted names to lower case, so the
// upper-case spelling finds the server's tables too.
constexpr Rows kCompanies{"E.CODIGO_EMPRESA", "QUIRA_FIS.EMPRESA E"};
constexpr Rows kLines{"L.ID_LINHA_PRODUCAO", "QUIRA_PCP.LINHA_PRODUCAO L"};
// Covers one day as a half-open range, from its midnight up to but not including the next, so
// records with a time of day are found. Both occurrences of DAY get replaced; the format mask does
// not contain that word.
constexpr Rows kRecords{"R.ID_REGISTRO_ABATE",
                        "QUIRA_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE >= TO_DATE('DAY', 'DD/MM/YYYY') "
                        "AND R.DATA_ABATE < TO_DATE('DAY', 'DD/MM/YYYY') + 1"};
constexpr Rows kLots{"L.ID_LOTE_ABATE", "QUIRA_PEC.LOTE_ABATE L"};
constexpr Rows kOpenings{"H.ID_HISTORICO_ABERTURA_CAMARA", "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA H"};
constexpr Rows kOnce{"1", ""};

// Some server calls cast their arguments and others pass bare literals, so both the exact
// signature and PostgreSQL's own choice of an overload are exercised.
struct RoutineCall {
    const char* name;
    Rows rows;
    const char* oracle;  // the call as the plug-in's statements write it
    const char* server;  // the call as the server names the routine
};

void PrintTo(const RoutineCall& row, std::ostream* out) {
    *out << row.name;
}

// The search goes on behind the inserted text, so a replacement is not scanned again and the loop
// ends even if the day itself held "DAY". With "03/05/2024" the position moves on by 10, not by 3.
std::string withDay(std::string text, const std::string& day) {
    for (std::size_t at = text.find("DAY"); at != std::string::npos; at = text.find("DAY", at + day.size()))
        text.replace(at, 3, day);
    return text;
}

class RoutineCallTest : public ServerRoutines, public testing::WithParamInterface<RoutineCall> {};

// For the companies the embedded statement reads "SELECT E.CODIGO_EMPRESA,
// QUIRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) FROM QUIRA_FIS.EMPRESA E ORDER BY 1", and the server's
// differs in the routine alone. With an empty from the embedded side reads from DUAL, while the
// server side ends after the call, since PostgreSQL needs no FROM.
TEST_P(RoutineCallTest, GivesTheEmbeddedDatabasesValues) {
    const RoutineCall& row = GetParam();
    const std::string from = withDay(row.rows.from, busiestDay_);
    const std::string select = std::string("SELECT ") + row.rows.key + ", ";
    const std::string rest = from.empty() ? "" : " FROM " + from + " ORDER BY 1";
    const int filled = expectSameRows(select + row.oracle + (from.empty() ? " FROM DUAL" : rest),
                                      select + row.server + rest);
    // Every row calls the routine where it finds something: a few values, not only NULLs, are compared.
    EXPECT_GT(filled, from.empty() ? 0 : 2) << "the routine found nothing to compare";
}

// The hours are taken in both directions, so a negative difference is covered along with a
// positive one. The row with ' 1,5 ' depends on the language settings made in the suite's setup,
// as the comma is the decimal sign there. Rows that add a NULL argument compare two calls in one
// statement: the filled one satisfies the count, and the other must agree with the embedded side.
INSTANTIATE_TEST_SUITE_P(
    DemoPlant, RoutineCallTest,
    testing::Values(
        RoutineCall{"permission of every company", kCompanies, "QUIRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA)",
                    "quira.permissao_empresa(e.codigo_empresa)"},
        RoutineCall{"permission of the company of every line", kLines,
                    "QUIRA.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA)", "quira.permissao_empresa(l.codigo_empresa)"},
        RoutineCall{"destinations of side A", kRecords,
                    "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'A')",
                    "quira_pec.pkg_destino_abate_concatena_destino(r.id_registro_abate, 'A'::text)"},
        RoutineCall{"destinations of side B", kRecords,
                    "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'B')",
                    "quira_pec.pkg_destino_abate_concatena_destino(r.id_registro_abate, 'B')"},
        RoutineCall{"destinations of the whole carcass", kRecords,
                    "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'AB')",
                    "quira_pec.pkg_destino_abate_concatena_destino(r.id_registro_abate, 'AB')"},
        RoutineCall{"destinations without a side", kRecords,
                    "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE)",
                    "quira_pec.pkg_destino_abate_concatena_destino(r.id_registro_abate)"},
        RoutineCall{
            "anomaly codes of side A", kRecords,
            "QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'PH', 0, "
            "0, 'A')",
            "quira_pec.pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(r.id_registro_abate, 'PH', 0, "
            "0, 'A')"},
        RoutineCall{
            "distinct anomaly codes of side B", kRecords,
            "QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'PH', 0, "
            "1, 'B')",
            "quira_pec.pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(r.id_registro_abate, "
            "'PH'::text, 0::numeric, 1::numeric, 'B'::text)"},
        RoutineCall{
            "anomalies with descriptions of the whole carcass", kRecords,
            "QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'PH', 1, "
            "0, 'AB')",
            "quira_pec.pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(r.id_registro_abate, 'PH', 1, "
            "0, 'AB')"},
        RoutineCall{
            "distinct anomalies with descriptions of side A", kRecords,
            "QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'PH', 1, "
            "1, 'A')",
            "quira_pec.pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(r.id_registro_abate, 'PH', 1, "
            "1, 'A')"},
        RoutineCall{
            "distinct anomaly codes of the whole carcass", kRecords,
            "QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'PH', 0, "
            "1, 'AB')",
            "quira_pec.pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(r.id_registro_abate, 'PH', 0, "
            "1, 'AB')"},
        RoutineCall{"producer of every lot", kLots,
                    "QUIRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE)",
                    "quira_pec.pkg_lote_abate_nome_pecuarista_lote(l.id_lote_abate)"},
        RoutineCall{"rural property of every lot", kLots,
                    "QUIRA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE)",
                    "quira_pec.pkg_lote_abate_propriedade_rural_lote(l.id_lote_abate)"},
        RoutineCall{"days between opening and closing", kOpenings,
                    "QUIRA.DIFERENCA_DATA_HORA(H.DATA_ABERTURA_CAMARA, H.DATA_FECHAMENTO_CAMARA)",
                    "quira.diferenca_data_hora(h.data_abertura_camara, h.data_fechamento_camara)"},
        RoutineCall{
            "hours between opening and closing", kOpenings,
            "QUIRA.HORAS(QUIRA.DIFERENCA_DATA_HORA(H.DATA_ABERTURA_CAMARA, H.DATA_FECHAMENTO_CAMARA))",
            "quira.horas(quira.diferenca_data_hora(h.data_abertura_camara, h.data_fechamento_camara))"},
        RoutineCall{
            "hours between closing and opening", kOpenings,
            "QUIRA.HORAS(QUIRA.DIFERENCA_DATA_HORA(H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA))",
            "quira.horas(quira.diferenca_data_hora(h.data_fechamento_camara, h.data_abertura_camara))"},
        RoutineCall{"hours of text with the session's decimal comma", kOnce,
                    "QUIRA.HORAS(' 1,5 '), QUIRA.HORAS(NULL)",
                    "quira.horas(' 1,5 '::text), quira.horas(NULL)"},
        RoutineCall{"a record number given as text", kOnce,
                    "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(' 1 ', 'A'), "
                    "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(NULL, 'A')",
                    "quira_pec.pkg_destino_abate_concatena_destino(' 1 '::text, 'A'), "
                    "quira_pec.pkg_destino_abate_concatena_destino(NULL, 'A')"}),
    r10::test::RowName());

// The company the session sets is the one it reads back, within its statements too: the production lines of
// every company the user may see, those of the session's company first.
TEST_F(ServerRoutines, TheCompanySetIsReadBackInTheSameSession) {
    const auto companies = embedded_->execute("SELECT CODIGO_EMPRESA FROM QUIRA_FIS.EMPRESA ORDER BY 1").rows;
    // With a single company the read-back could be right by accident; two or more show that the
    // value follows each call.
    ASSERT_GT(companies.size(), 1u);
    for (const auto& company : companies) {
        embedded_->execute("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;",
                           {{"empresa", company.front()}});
        // The company goes over as its digits and is cast to numeric, which selects that overload;
        // CompanyTextTest below covers the text one.
        server_->execute("SELECT quira.pkg_quira_set_empresa($1::numeric)", {describe(company.front())});
        // Oracle's DECODE is written as CASE for the server. With company 2 set, the lines of
        // company 2 get 1 and sort first, the others get 2. The line number as second sort key
        // fixes the order inside both groups, so the rows pair up.
        expectSameRows(
            "SELECT QUIRA.PKG_QUIRA.GET_EMPRESA, L.ID_LINHA_PRODUCAO, "
            "DECODE(L.CODIGO_EMPRESA, QUIRA.PKG_QUIRA.GET_EMPRESA, 1, 2) CAMPO_ORDEM "
            "FROM QUIRA_PCP.LINHA_PRODUCAO L WHERE QUIRA.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1 "
            "ORDER BY CAMPO_ORDEM, L.ID_LINHA_PRODUCAO",
            "SELECT quira.pkg_quira_get_empresa(), l.id_linha_producao, "
            "CASE WHEN l.codigo_empresa = quira.pkg_quira_get_empresa() THEN 1 ELSE 2 END campo_ordem "
            "FROM quira_pcp.linha_producao l WHERE quira.permissao_empresa(l.codigo_empresa) = 1 "
            "ORDER BY campo_ordem, l.id_linha_producao");
    }
}

// Uses a login of its own, because server_ may already have a company set by another test of this
// suite. The role is needed for the call to be allowed at all.
TEST_F(ServerRoutines, ASessionHasNoCompanyUntilItSetsOne) {
    const auto fresh = login();
    plantdb::server::enableRole(*fresh, "QUIRA_USER", kRolePassword);
    EXPECT_FALSE(serverRows(*fresh, "SELECT quira.pkg_quira_get_empresa()").front().front());
}

// The server keeps the two characters as one setting, the decimal character first and the group
// character second, so the expected text is put together in that order.
TEST_F(ServerRoutines, TheLanguageSettingsAreTheEmbeddedProceduresOnes) {
    const plantdb::NlsSettings& nls = embedded_->state().nls;
    EXPECT_EQ(serverRows(*server_,
                         "SELECT current_setting('quira.nls_date_format'), "
                         "current_setting('quira.nls_numeric_characters')")
                  .front(),
              (std::vector<Cell>{nls.dateFormat, std::string{nls.decimalCharacter, nls.groupCharacter}}));
}

// What a login calls before it has passed the role's gate is refused by the server: the same calls that
// find a record's destinations and anomalies, its lot's producer and property and its company, which find
// them once the session has passed the gate.
TEST_F(ServerRoutines, BeforeTheGateARoutineIsRefused) {
    // The join keeps to records with an anomaly at control point PH, so the anomaly call below has
    // something to find.
    const auto record = embedded_->execute(
        "SELECT MIN(R.ID_REGISTRO_ABATE), MIN(R.ID_LOTE_ABATE), MIN(R.CODIGO_EMPRESA) "
        "FROM QUIRA_PEC.REGISTRO_ABATE R, QUIRA_PEC.HISTORICO_ANOMALIA A "
        "WHERE A.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND A.PONTO_CONTROLE = 'PH'");
    const std::string id = describe(record.rows.front()[0]);
    const std::string lot = describe(record.rows.front()[1]);
    const std::string company = describe(record.rows.front()[2]);
    // All five calls stand in one statement, with the permission last because its value is checked
    // separately. The numbers are put in as digits by describe.
    const std::string calls = "SELECT quira_pec.pkg_destino_abate_concatena_destino(" + id + "), " +
                              "quira_pec.pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(" + id +
                              ", 'PH', 1, 0, 'AB'), " + "quira_pec.pkg_lote_abate_nome_pecuarista_lote(" +
                              lot + "), " + "quira_pec.pkg_lote_abate_propriedade_rural_lote(" + lot +
                              "), quira.permissao_empresa(" + company + ")";
    const auto fresh = login();
    try {
        serverRows(*fresh, calls);
        // Does not leave the test, so the half after the gate is still checked.
        ADD_FAILURE() << "the routines ran before the role";
    } catch (const plantdb::DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01031") << error.message();
    }
    // The same session and the same statement as before: what has changed between refusal and
    // success is the role alone.
    plantdb::server::enableRole(*fresh, "QUIRA_USER", kRolePassword);
    const auto after = serverRows(*fresh, calls).front();
    for (const auto& value : after)
        EXPECT_TRUE(value) << calls;
    // 1 is the answer that the production line query above takes as permitted.
    EXPECT_EQ(after.back(), "1");
}

// A number given as text converts as Oracle reads it, with the session's decimal comma: the company set from
// the text is the one read back, or both refuse it alike.
struct CompanyText {
    const char* name;
    const char* text;
};

void PrintTo(const CompanyText& row, std::ostream* out) {
    *out << row.name;
}

class CompanyTextTest : public ServerRoutines, public testing::WithParamInterface<CompanyText> {};

// Folds a value or a database error into one string, so the two sides can be compared without
// knowing beforehand whether the text is accepted. Other exceptions pass through and fail the
// test.
std::string outcome(const std::function<std::string()>& call) {
    try {
        return call();
    } catch (const plantdb::DatabaseError& error) {
        return error.code() + ": " + error.message();
    }
}

// The table does not say which texts are refused: the embedded database's answer decides, and the
// server has to follow it.
TEST_P(CompanyTextTest, SetsTheCompanyTheEmbeddedDatabaseSets) {
    const std::string text = GetParam().text;
    const std::string expected = outcome([&] {
        embedded_->execute("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;", {{"empresa", text}});
        return describe(
            embedded_->execute("SELECT QUIRA.PKG_QUIRA.GET_EMPRESA FROM DUAL").rows.front().front());
    });
    const std::string actual = outcome([&] {
        // The cast to text selects the text overload, so the conversion is done by the routine and
        // not by PostgreSQL's own numeric input, which would not accept a decimal comma.
        server_->execute("SELECT quira.pkg_quira_set_empresa($1::text)", {text});
        return server_->execute("SELECT quira.pkg_quira_get_empresa()").single();
    });
    // A refusal has to agree in code and message. A number is compared by value, because the two
    // sides may write it differently, such as 7.5 and 7.50. If just the server refuses, stod
    // throws on the "ORA-" text and the test fails too.
    if (expected.starts_with("ORA-"))
        EXPECT_EQ(actual, expected);
    else
        EXPECT_EQ(std::stod(actual), std::stod(expected)) << actual;
}

// Since the session's decimal sign is the comma, "7,5" and "7.5" are separate cases, and the
// second tests the wrong sign. "75E+1" and "75e-1" move the point in both directions, to 750 and
// 7.5. The last row goes beyond the range of Oracle's NUMBER.
INSTANTIATE_TEST_SUITE_P(
    OracleNumbers, CompanyTextTest,
    testing::Values(CompanyText{"blanks around", " 7 "}, CompanyText{"a plus sign", "+7"},
                    CompanyText{"a minus sign", "-7"}, CompanyText{"a decimal comma", "7,5"},
                    CompanyText{"no integer part", ",5"}, CompanyText{"no fraction", "7,"},
                    CompanyText{"an exponent", "7e2"}, CompanyText{"a signed exponent", "75E+1"},
                    CompanyText{"a negative exponent", "75e-1"}, CompanyText{"a decimal point", "7.5"},
                    CompanyText{"two decimal commas", "7,5,0"}, CompanyText{"an exponent alone", "e2"},
                    CompanyText{"an exponent without digits", "7e"},
                    CompanyText{"a blank after the sign", "- 7"},
                    CompanyText{"an exponent beyond NUMBER", "1e200000"}),
    r10::test::RowName());

// Both statements are whole ones, as some calls are blocks on the embedded side and plain SELECTs
// on the server.
struct RefusedCall {
    const char* name;
    const char* oracle;  // a whole statement
    const char* server;
    const char* code;
};

void PrintTo(const RefusedCall& row, std::ostream* out) {
    *out << row.name;
}

class RefusedCallTest : public ServerRoutines, public testing::WithParamInterface<RefusedCall> {};

// Unlike outcome, this takes a call whose result does not matter, and a call that runs through
// gives a fixed text that cannot be mistaken for an error code.
std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const plantdb::DatabaseError& error) {
        return error.code() + ": " + error.message();
    }
    return "no error";
}

TEST_P(RefusedCallTest, GivesTheEmbeddedDatabasesError) {
    const RefusedCall& row = GetParam();
    const std::string expected = errorOf([&] { embedded_->execute(row.oracle); });
    // Checked first against the code in the table: if neither side refused the call, both would
    // give "no error" and the comparison below would pass.
    EXPECT_TRUE(expected.starts_with(std::string(row.code) + ": ")) << expected;
    EXPECT_EQ(errorOf([&] { server_->execute(row.server); }), expected);
}

// The casts on the server side pick the overload under test, such as numeric for the control
// point, which must be refused just as on the embedded side. The logo rows are limited to
// companies that have one, since a NULL would give the routine nothing to convert. A number too
// large is told apart from a wrong type: 1e12 hours gives ORA-01426, the other rows ORA-06502. The
// refusals run on the suite's shared sessions, which have to stay usable for the rows that follow.
INSTANTIATE_TEST_SUITE_P(
    WrongArguments, RefusedCallTest,
    testing::Values(
        RefusedCall{"text that is no number for a record",
                    "SELECT QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO('cem', 'A') FROM DUAL",
                    "SELECT quira_pec.pkg_destino_abate_concatena_destino('cem'::text, 'A'::text)",
                    "ORA-06502"},
        RefusedCall{
            "a side that is none", "SELECT QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(1, 'C') FROM DUAL",
            "SELECT quira_pec.pkg_destino_abate_concatena_destino(1::numeric, 'C'::text)", "ORA-06502"},
        RefusedCall{"no side", "SELECT QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(1, NULL) FROM DUAL",
                    "SELECT quira_pec.pkg_destino_abate_concatena_destino(1, NULL)", "ORA-06502"},
        RefusedCall{"a number for the control point",
                    "SELECT QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(1, 7, 0, 0, 'A') "
                    "FROM DUAL",
                    "SELECT quira_pec.pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(1::numeric, "
                    "7::numeric, 0::numeric, 0::numeric, 'A'::text)",
                    "ORA-06502"},
        RefusedCall{
            "a flag that is neither 0 nor 1",
            "SELECT QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(1, 'PH', 2, 0, 'A') "
            "FROM DUAL",
            "SELECT quira_pec.pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(1, 'PH', 2, 0, 'A')",
            "ORA-06502"},
        RefusedCall{
            "a side in lower case",
            "SELECT QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(1, 'PH', 0, 1, 'b') "
            "FROM DUAL",
            "SELECT quira_pec.pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(1, 'PH', 0, 1, 'b')",
            "ORA-06502"},
        RefusedCall{"hours written as a time", "SELECT QUIRA.HORAS('26:30') FROM DUAL",
                    "SELECT quira.horas('26:30'::text)", "ORA-06502"},
        RefusedCall{"hours beyond any span", "SELECT QUIRA.HORAS(1e12) FROM DUAL", "SELECT quira.horas(1e12)",
                    "ORA-01426"},
        RefusedCall{"a logo for a number",
                    "SELECT QUIRA.HORAS(E.LOGOTIPO) FROM QUIRA_FIS.EMPRESA E WHERE E.LOGOTIPO IS NOT NULL",
                    "SELECT quira.horas(e.logotipo) FROM quira_fis.empresa e WHERE e.logotipo IS NOT NULL",
                    "ORA-06502"},
        RefusedCall{"a company written in words", "SELECT QUIRA.PERMISSAO_EMPRESA('um') FROM DUAL",
                    "SELECT quira.permissao_empresa('um'::text)", "ORA-06502"},
        RefusedCall{"setting a company written in words", "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA('sete'); END;",
                    "SELECT quira.pkg_quira_set_empresa('sete'::text)", "ORA-06502"},
        RefusedCall{"setting no company", "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(NULL); END;",
                    "SELECT quira.pkg_quira_set_empresa(NULL)", "ORA-06502"}),
    r10::test::RowName());

}  // namespace
