// Which columns the lookup dialogs offer for the search and show in their grids.
#include <gtest/gtest.h>

#include "lookup/CamposPesquisa.h"
#include "lookup/LookupError.h"
#include "tests/support/RowNames.h"

namespace r10::lookup {
namespace {

// Decoding as UTF-8 keeps accented names such as "Descrição" intact when they are compared.
QStringList nomes(const std::vector<const char*>& lista) {
    QStringList resultado;
    for (const char* nome : lista)
        resultado.append(QString::fromUtf8(nome));
    return resultado;
}

// The status column is left out of the search fields and hidden, and it does not count towards the
// sizing rule either: four names less ATIVO leave three, so the grid stretches. SEL is not
// searchable but stays visible, because it holds the check boxes.
TEST(GradeReport, DestinationPickHidesTheStatusColumnAndStretches) {
    const GradeReport grade = gradeReport(nomes({"SEL", "Destino", "Descrição", "ATIVO"}), "ATIVO", true);
    EXPECT_EQ(grade.camposPesquisa, nomes({"Destino", "Descrição"}));
    EXPECT_EQ(grade.visivel, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(grade.campoAtivo, 3);
    EXPECT_FALSE(grade.ajusteAoConteudo);
}

// The sizing rule counts SEL: SEL, A, B and C make four and size to content, while SEL with two
// data columns makes three and stretches. An empty status name gives campoAtivo -1.
TEST(GradeReport, FourNamesBeforeSelIsRemovedSizeColumnsToContent) {
    const GradeReport quatro = gradeReport(nomes({"SEL", "A", "B", "C"}), QString(), true);
    EXPECT_TRUE(quatro.ajusteAoConteudo);
    EXPECT_EQ(quatro.camposPesquisa, nomes({"A", "B", "C"}));
    EXPECT_EQ(quatro.campoAtivo, -1);
    EXPECT_FALSE(
        gradeReport(nomes({"SEL", "Sequência", "Propriedade Rural"}), QString(), true).ajusteAoConteudo);
    // In single selection there is no SEL: four data columns.
    EXPECT_TRUE(gradeReport(nomes({"A", "B", "C", "D"}), QString(), false).ajusteAoConteudo);
}

// Without multiple selection, SEL has no special role and is offered for the search like A; the
// status column is still hidden.
TEST(GradeReport, SingleSelectionKeepsAColumnNamedSel) {
    const GradeReport grade = gradeReport(nomes({"SEL", "A", "ATIVO"}), "ATIVO", false);
    EXPECT_EQ(grade.camposPesquisa, nomes({"SEL", "A"}));
    EXPECT_EQ(grade.visivel, (std::vector<bool>{true, true, false}));
}

TEST(GradeReport, StatusNameMatchesInUpperCase) {
    const GradeReport grade = gradeReport(nomes({"SEL", "A", "Ativo"}), "ATIVO", true);
    EXPECT_EQ(grade.campoAtivo, 2);
    EXPECT_EQ(grade.camposPesquisa, nomes({"A"}));
}

// The limit counts data columns without SEL and the status column. Here nine pass in both
// selection modes, and adding J makes ten, which throws LookupError.
TEST(GradeReport, NineDataColumnsFitMoreDoNot) {
    const QStringList nove = nomes({"SEL", "A", "B", "C", "D", "E", "F", "G", "H", "I"});
    EXPECT_EQ(gradeReport(nove + nomes({"ATIVO"}), "ATIVO", true).visivel,
              (std::vector<bool>{true, true, true, true, true, true, true, true, true, true, false}));
    EXPECT_THROW(gradeReport(nove + nomes({"J", "ATIVO"}), "ATIVO", true), LookupError);
    const QStringList noveSemSel = nove.mid(1);
    EXPECT_NO_THROW(gradeReport(noveSemSel + nomes({"ATIVO"}), "ATIVO", false));
    EXPECT_THROW(gradeReport(noveSemSel + nomes({"J", "ATIVO"}), "ATIVO", false), LookupError);
}

// defaultField counts from 1 over all of campos, ROWID included; selecionado counts from 0 over
// the names offered, with -1 for no selection.
struct ListaCase {
    std::vector<const char*> campos;
    int defaultField;
    std::vector<const char*> nomes;
    int selecionado;
};

void PrintTo(const ListaCase& row, std::ostream* out) {
    *out << "field " << row.defaultField << " of";
    for (const char* campo : row.campos) {
        *out << ' ' << campo;
    }
}

class ListaCamposTest : public testing::TestWithParam<ListaCase> {};

// Dropping ROWID shifts the selection only when it stands before the default field: field 3 of
// ROWID, Destino, Descrição becomes index 1, but field 1 of Destino, rowid, Descrição stays index
// 0. A default field that is ROWID itself, 0 or past the end selects nothing.
TEST_P(ListaCamposTest, RowidCountsInTheDefaultFieldButIsNotOffered) {
    const ListaCase& caso = GetParam();
    EXPECT_EQ(listaCampos(nomes(caso.campos), caso.defaultField),
              (ListaCampos{nomes(caso.nomes), caso.selecionado}));
}

INSTANTIATE_TEST_SUITE_P(
    RowidRules, ListaCamposTest,
    testing::Values(ListaCase{{"ROWID", "Destino", "Descrição"}, 2, {"Destino", "Descrição"}, 0},
                    ListaCase{{"ROWID", "Destino", "Descrição"}, 3, {"Destino", "Descrição"}, 1},
                    ListaCase{{"ROWID", "Destino", "Descrição"}, 1, {"Destino", "Descrição"}, -1},
                    ListaCase{{"Destino", "rowid", "Descrição"}, 1, {"Destino", "Descrição"}, 0},
                    ListaCase{{"Destino", "Descrição"}, 2, {"Destino", "Descrição"}, 1},
                    ListaCase{{"Destino", "Descrição"}, 3, {"Destino", "Descrição"}, -1},
                    ListaCase{{"Destino", "Descrição"}, 0, {"Destino", "Descrição"}, -1}),
    r10::test::RowName());

// The whole name has to match, so a column that merely starts with ROWID stays visible.
TEST(ColunaOculta, OnlyRowidInAnyCase) {
    EXPECT_TRUE(colunaOculta(QStringLiteral("ROWID")));
    EXPECT_TRUE(colunaOculta(QStringLiteral("RowId")));
    EXPECT_FALSE(colunaOculta(QStringLiteral("ROWID_ORIGEM")));
}

}  // namespace
}  // namespace r10::lookup
