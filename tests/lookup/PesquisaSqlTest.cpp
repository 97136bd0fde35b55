// The query-text rules of the lookup dialogs: conditions, case options, the wrapped base statement,
// the search line between the markers, the status line and the order line.
#include <gtest/gtest.h>

#include "lookup/LookupError.h"
#include "lookup/PesquisaSql.h"
#include "tests/support/RowNames.h"

namespace r10::lookup {
namespace {

// One row of the table: operador and valor are what the user chose and typed, texto is the
// condition expected in the statement and ligado the value expected for :P1.
struct PredicadoCase {
    const char* operador;
    const char* valor;
    const char* texto;
    const char* ligado;
};

// GoogleTest finds this overload by the argument's type and uses it to show the row in its
// messages; without it the row would appear as raw bytes.
void PrintTo(const PredicadoCase& row, std::ostream* out) {
    *out << row.operador << " '" << row.valor << "'";
}

// Needs no state of its own; it only ties the tests to the row type.
class PredicadoTest : public testing::TestWithParam<PredicadoCase> {};

// Text and value are checked apart because they travel apart: the text becomes part of the
// statement, while the value is only bound to :P1.
TEST_P(PredicadoTest, ConditionTextAndBoundValue) {
    const PredicadoCase& caso = GetParam();
    // The literals hold accented letters, so they are converted explicitly from UTF-8.
    const CondicaoPesquisa resultado =
        condicao(QString::fromUtf8(caso.operador), QString::fromUtf8(caso.valor));
    EXPECT_EQ(resultado.texto, QString::fromUtf8(caso.texto));
    EXPECT_EQ(resultado.valor, QString::fromUtf8(caso.ligado));
}

// Iniciado puts % after the value, Finalizado before it and Contendo on both sides; the comparison
// operators add none. Blanks at the ends are cut first, so "  NA " becomes "%NA". A blank value
// with Contendo becomes "%%", which matches any text that is not null.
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

// The operator is written into the statement and cannot be bound, so only the known names may
// pass. The match is exact, letter case included: "contendo" is refused although "Contendo" is
// accepted, and so is "LIKE", which appears only in the generated text.
TEST(Predicado, RefusesAnOperatorOutsideTheList) {
    for (const char* operador : {"", "LIKE", "= 1 OR 1 =", "contendo", "!="})
        EXPECT_THROW(condicao(QString::fromUtf8(operador), QStringLiteral("x")), LookupError) << operador;
}

// One row of the table: the case option and the typed text go in; linha is the whole WHERE line
// expected and ligado the bound value.
struct CaixaCase {
    OpcaoCaixa opcao;
    const char* texto;
    const char* linha;
    const char* ligado;
};

// Writes the option by name, since an enum class has no stream output of its own. A new option
// needs its case here, or its rows will show only the text.
void PrintTo(const CaixaCase& row, std::ostream* out) {
    switch (row.opcao) {
        case OpcaoCaixa::Maiusculas:
            *out << "Maiusculas";
            break;
        case OpcaoCaixa::Minusculas:
            *out << "Minusculas";
            break;
        case OpcaoCaixa::Identico:
            *out << "Identico";
            break;
    }
    *out << " '" << row.texto << "'";
}

// Like PredicadoTest, this holds no state and only supplies the parameter type.
class CaixaTest : public testing::TestWithParam<CaixaCase> {};

// The option has to act on both sides at once. If only the column were raised to upper case, a
// value typed in lower case would never match.
TEST_P(CaixaTest, ColumnExpressionAndValueFollowTheCaseOption) {
    const CaixaCase& caso = GetParam();
    // Column and operator stay fixed, so a difference between the rows comes from the case option
    // or from the text.
    const LinhaPesquisa linha = linhaPesquisa(QStringLiteral("Descrição"), caso.opcao,
                                              QStringLiteral("Contendo"), QString::fromUtf8(caso.texto));
    EXPECT_EQ(linha.linha, QString::fromUtf8(caso.linha));
    EXPECT_EQ(linha.valor, QString::fromUtf8(caso.ligado));
}

// For Maiusculas the column is wrapped in UPPER and "união européia" is bound as "%UNIÃO
// EUROPÉIA%", so letters with accents change case too. Identico leaves both column and value as
// they are.
INSTANTIATE_TEST_SUITE_P(
    AccentedLetters, CaixaTest,
    testing::Values(CaixaCase{OpcaoCaixa::Maiusculas, "união européia",
                              R"(WHERE UPPER("Descrição") LIKE :P1)", "%UNIÃO EUROPÉIA%"},
                    CaixaCase{OpcaoCaixa::Minusculas, "UNIÃO ÇÕES", R"(WHERE LOWER("Descrição") LIKE :P1)",
                              "%união ções%"},
                    CaixaCase{OpcaoCaixa::Identico, "União", R"(WHERE "Descrição" LIKE :P1)", "%União%"}),
    r10::test::RowName());

// The double quotes keep blanks, accents and letter case in a column name. A quote inside the name
// is doubled, as SQL asks, so A"B is written "A""B" and cannot end the identifier early.
TEST(LinhaPesquisa, QuotesTheColumnNameAsAnIdentifier) {
    EXPECT_EQ(identificador(QStringLiteral("Propriedade Rural")), QStringLiteral("\"Propriedade Rural\""));
    EXPECT_EQ(identificador(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
    EXPECT_EQ(
        linhaPesquisa(QStringLiteral("A\"B"), OpcaoCaixa::Identico, QStringLiteral("="), QStringLiteral("1"))
            .linha,
        QStringLiteral("WHERE \"A\"\"B\" = :P1"));
}

// The select shared by the tests below. It does not contain the letters "ativo", which the last
// check of CampoAtivo depends on.
const QString kPick = QStringLiteral("select 0 SEL, d.sigla from quira_pec.destino_abate d");

// The caller's statement stays unchanged on a line of its own, and each marker comment also has
// its own line. The functions that replace a line rely on this to find their place.
TEST(SqlBase, MultiSelectionWrapsTheStatementInFiveLines) {
    EXPECT_EQ(
        sqlBaseReport(kPick),
        (QStringList{QStringLiteral("SELECT T.*  FROM ("), kPick, QStringLiteral(") T "),
                     QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */")}));
}

// An order field that is empty or only blanks adds no line, so the base ends with the ORDER BY
// marker. Otherwise the name is trimmed and quoted: "  Descrição " gives a sixth line, ORDER BY
// "Descrição".
TEST(SqlBase, SingleSelectionAddsTheOrderLineOnlyForAnOrderField) {
    const QStringList base{QStringLiteral("SELECT * FROM ("), kPick, QStringLiteral(")"),
                           QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */")};
    EXPECT_EQ(sqlBase(kPick, QString()), base);
    EXPECT_EQ(sqlBase(kPick, QStringLiteral("   ")), base);
    EXPECT_EQ(sqlBase(kPick, QStringLiteral("  Descrição ")),
              base + QStringList{QStringLiteral("ORDER BY \"Descrição\"")});
}

// The list is edited in place. The first call inserts a line between the markers, making seven
// from six; the second overwrites it, so the count stays at seven. The order line after the second
// marker is not touched.
TEST(TrocaCondicao, PutsTheLineBetweenTheMarkersAndReplacesAnEarlierOne) {
    QStringList linhas = sqlBase(kPick, QStringLiteral("SIGLA"));
    trocaCondicao(linhas, QStringLiteral("WHERE A"));
    const QStringList primeira{QStringLiteral("SELECT * FROM ("),
                               kPick,
                               QStringLiteral(")"),
                               QStringLiteral("/* Clausula WHERE */"),
                               QStringLiteral("WHERE A"),
                               QStringLiteral("/* Clausula ORDER BY */"),
                               QStringLiteral("ORDER BY \"SIGLA\"")};
    EXPECT_EQ(linhas, primeira);
    trocaCondicao(linhas, QStringLiteral("WHERE B"));
    QStringList segunda = primeira;
    // Index 4 is the line just after the WHERE marker, the only one that may differ after the
    // second call.
    segunda[4] = QStringLiteral("WHERE B");
    EXPECT_EQ(linhas, segunda);
}

// The caller's statement, at index 1, contains both marker texts. The condition must still go in
// at index 4, between the wrapper's own markers; anything put at the first match would land inside
// the subquery.
TEST(TrocaCondicao, FindsTheLastMarkersWhenTheStatementHoldsThemToo) {
    const QString comMarcadores =
        QStringLiteral("select 1 X from dual /* Clausula WHERE */ /* Clausula ORDER BY */");
    QStringList linhas = sqlBaseReport(comMarcadores);
    trocaCondicao(linhas, QStringLiteral("WHERE A"));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("SELECT T.*  FROM ("), comMarcadores,
                                   QStringLiteral(") T "), QStringLiteral("/* Clausula WHERE */"),
                                   QStringLiteral("WHERE A"), QStringLiteral("/* Clausula ORDER BY */")}));
}

// Starts without an order field, so the first call has to add the order line and the second has to
// replace it. Only the last column remains, with its inner quote doubled, and WHERE A keeps its
// place.
TEST(TrocaOrdem, KeepsTheSearchAndReplacesAnEarlierOrder) {
    QStringList linhas = sqlBase(kPick, QString());
    trocaCondicao(linhas, QStringLiteral("WHERE A"));
    trocaOrdem(linhas, QStringLiteral("Descrição"));
    trocaOrdem(linhas, QStringLiteral("Des\"tino"));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("SELECT * FROM ("), kPick, QStringLiteral(")"),
                                   QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE A"),
                                   QStringLiteral("/* Clausula ORDER BY */"),
                                   QStringLiteral("ORDER BY \"Des\"\"tino\"")}));
}

// The two flags stand for the active and inactive boxes. With both set there is nothing to filter
// and the line is empty. The text begins with AND, so it can only follow a condition that is
// already there.
TEST(LinhaSituacao, FollowsTheStatusBoxes) {
    EXPECT_EQ(linhaSituacao(QStringLiteral("ATIVO"), true, false), QStringLiteral(" AND ATIVO = 1 "));
    EXPECT_EQ(linhaSituacao(QStringLiteral("SITUACAO"), false, true), QStringLiteral(" AND SITUACAO = 0 "));
    EXPECT_EQ(linhaSituacao(QStringLiteral("ATIVO"), true, true), QString());
}

// A name that is given wins over the statement's text. Without one, the text is searched for the
// letters in either case, so c.ativo gives "ATIVO", and a statement without them gives an empty
// name.
TEST(CampoAtivo, GivenNameOrTheLettersAtivoAnywhere) {
    EXPECT_EQ(campoAtivo(kPick, QStringLiteral("SITUACAO")), QStringLiteral("SITUACAO"));
    EXPECT_EQ(campoAtivo(QStringLiteral("select 0 SEL, c.ativo from c"), QString()), QStringLiteral("ATIVO"));
    // Any word holding the letters switches the status filter on, a comment's too.
    EXPECT_EQ(campoAtivo(QStringLiteral("select 0 SEL, x /* inATIVOs */ from c"), QString()),
              QStringLiteral("ATIVO"));
    EXPECT_EQ(campoAtivo(kPick, QString()), QString());
}

}  // namespace
}  // namespace r10::lookup
