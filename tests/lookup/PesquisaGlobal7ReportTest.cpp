// The multi-selection lookup dialog on the hand-made plant database, with the report's own pick
// statements: scripted as a user would drive it, message boxes recorded.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "LookupDatabase.h"
#include "PlugInCorpus.h"
#include "lookup/C_PesquisaGlobal7Report.h"
#include "lookup/PesquisaSql.h"
#include "platform/data/Query.h"
#include "platform/ui/RecordingDialogs.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"
#include "tests/support/RowNames.h"

namespace r10::lookup {
namespace {

using test::responde;

QString destinos() {
    return QString::fromUtf8(ph_record::sql::PesquisaDestino.data(),
                             static_cast<qsizetype>(ph_record::sql::PesquisaDestino.size()));
}
QString lotes() {
    return QString::fromStdString(r10::test::lotPick("1", "05/12/2026"));
}
QString camaras() {
    return QString::fromStdString(r10::test::chamberPick("1", "05/12/2026"));
}

const QString kMensagemSituacao = QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

class PesquisaGlobal7ReportTest : public test::DialogoPesquisaTest<TF_PesquisaGlobal7Report> {
protected:
    QTableView* grade() { return controle<QTableView>("cxGrid1"); }
    QAbstractItemModel* modelo() { return grade()->model(); }

    // The texts of one grid column, top to bottom as the grid shows them.
    QStringList coluna(int indice) {
        QStringList textos;
        for (int linha = 0; linha < modelo()->rowCount(); ++linha)
            textos.append(modelo()->index(linha, indice).data().toString());
        return textos;
    }
    void marca(int linha) { modelo()->setData(modelo()->index(linha, 0), Qt::Checked, Qt::CheckStateRole); }
    QStringList marcadas(int colunaTexto) {
        QStringList textos;
        for (int linha = 0; linha < modelo()->rowCount(); ++linha) {
            if (modelo()->index(linha, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                textos.append(modelo()->index(linha, colunaTexto).data().toString());
        }
        return textos;
    }
    QColor corTexto(int linha) {
        return modelo()->index(linha, 1).data(Qt::ForegroundRole).value<QBrush>().color();
    }
    void abre(const QString& sql, bool multipla = true) {
        dialogo.parametrosPesquisa.Sql = sql;
        dialogo.parametrosPesquisa.utilizaMultiplasSelecao = multipla;
    }
};

TEST_F(PesquisaGlobal7ReportTest, DestinationPickShowsActiveRowsAndReturnsCheckedCodesInResultOrder) {
    abre(destinos());
    QStringList aoExibir;
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa "));
            EXPECT_TRUE(controle<QCheckBox>("chkAtivos")->isChecked());
            EXPECT_FALSE(controle<QCheckBox>("chkInativos")->isChecked());
            EXPECT_TRUE(controle<QWidget>("pnlAtivo")->isVisible());
            EXPECT_TRUE(controle<QWidget>("pnlMultiplasSelecao")->isVisible());
            EXPECT_EQ(controle<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Descrição"));
            EXPECT_EQ(controle<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Contendo"));
            aoExibir = coluna(1);
            grade()->sortByColumn(1, Qt::DescendingOrder);  // UE, MI, CHN
            marca(0);
            marca(1);
            controle<QToolButton>("B_OK")->click();
        });
    });
    const std::optional<QStringList> lista = dialogo.Open();
    EXPECT_EQ(aoExibir, (QStringList{"UE", "CHN", "MI"}));
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(*lista, (QStringList{"UE", "MI"}));
    EXPECT_TRUE(caixas.messages().empty());
}

TEST_F(PesquisaGlobal7ReportTest, EveryOutcomeLeavesTheParametersReset) {
    const auto reset = [&] {
        EXPECT_TRUE(dialogo.parametrosPesquisa.Sql.isEmpty());
        EXPECT_FALSE(dialogo.parametrosPesquisa.utilizaMultiplasSelecao);
        EXPECT_TRUE(dialogo.parametrosPesquisa.nomeCampoAtivo.isEmpty());
        EXPECT_EQ(dialogo.parametrosPesquisa.ResultField, QVariant(1));
        EXPECT_EQ(dialogo.parametrosPesquisa.DefaultField, QVariant(2));
        EXPECT_EQ(dialogo.parametrosPesquisa.DefaultOperator, QVariant(3));
        EXPECT_EQ(dialogo.parametrosPesquisa.Style, pgStyle::pgWordSearch);
    };
    abre(destinos());
    dialogo.parametrosPesquisa.DefaultField = 1;
    caixas.script(
        [&](QDialog& d) { return responde(d, [&] { controle<QToolButton>("B_Cancela")->click(); }); });
    EXPECT_FALSE(dialogo.Open().has_value());
    reset();

    abre(destinos());
    caixas.script([&](QDialog& d) { return responde(d, [&] { controle<QToolButton>("B_OK")->click(); }); });
    EXPECT_EQ(dialogo.Open(), QStringList());
    reset();

    abre(QStringLiteral("select 0 SEL, x from tabela_que_nao_existe"));
    EXPECT_FALSE(dialogo.Open().has_value());
    reset();
}

TEST_F(PesquisaGlobal7ReportTest, InvalidStatementOrTooManyColumnsGivesNothingAndNoMessage) {
    for (const char* sql :
         {"select 0 SEL, d.sigla from quira_pec.tabela_inexistente d", "select 0 SEL, from dual",
          "select 0 SEL, 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J, 1 ATIVO from dual"}) {
        abre(QString::fromUtf8(sql));
        // Nothing is scripted: the dialog must not open.
        EXPECT_FALSE(dialogo.Open().has_value()) << sql;
        EXPECT_TRUE(caixas.messages().empty()) << sql;
    }
}

TEST_F(PesquisaGlobal7ReportTest, FirstSearchOnShowNeverConfirmsALaterOneDoes) {
    controle<QLineEdit>("Word_Search")->setText(QStringLiteral("união"));
    abre(destinos());
    int linhasAoExibir = -1;
    bool abertaAposExibir = false;
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            linhasAoExibir = modelo()->rowCount();
            abertaAposExibir = d.isVisible() && d.result() == 0;
            pesquisa(QStringLiteral("china"));  // one row, not checked: confirms and is returned
        });
    });
    const std::optional<QStringList> lista = dialogo.Open();
    EXPECT_EQ(linhasAoExibir, 1);
    EXPECT_TRUE(abertaAposExibir);
    EXPECT_EQ(lista, QStringList{"CHN"});
}

TEST_F(PesquisaGlobal7ReportTest, SearchWithSeveralRowsStaysOpenOnTheFirstRow) {
    abre(destinos());
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            controle<QCheckBox>("chkInativos")->setChecked(true);
            pesquisa(QStringLiteral("in"));  // CHINA, MERCADO INTERNO
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(coluna(1), (QStringList{"CHN", "MI"}));
            EXPECT_EQ(grade()->currentIndex().row(), 0);
        });
    });
    EXPECT_FALSE(dialogo.Open().has_value());
}

struct CaixaCase {
    const char* opcao;
    const char* texto;
    std::vector<const char*> siglas;
};

void PrintTo(const CaixaCase& row, std::ostream* out) {
    *out << row.opcao << " '" << row.texto << "'";
}

class CaixaReportTest : public PesquisaGlobal7ReportTest, public testing::WithParamInterface<CaixaCase> {};

TEST_P(CaixaReportTest, CaseOptionsWithAccentedLetters) {
    const CaixaCase& caso = GetParam();
    controle<QRadioButton>(caso.opcao)->setChecked(true);
    controle<QLineEdit>("Word_Search")->setText(QString::fromUtf8(caso.texto));
    abre(destinos());
    QStringList encontradas;
    caixas.script([&](QDialog& d) { return responde(d, [&] { encontradas = coluna(1); }); });
    dialogo.Open();
    QStringList esperadas;
    for (const char* sigla : caso.siglas)
        esperadas.append(QString::fromUtf8(sigla));
    EXPECT_EQ(encontradas, esperadas);
}

INSTANTIATE_TEST_SUITE_P(Descricao, CaixaReportTest,
                         testing::Values(CaixaCase{"RadioMaiuscula", "união eu", {"UE"}},
                                         CaixaCase{"RadioMaiuscula", "UNIÃO EU", {"UE"}},
                                         CaixaCase{"RadioMinuscula", "UNIÃO eu", {"UE"}},
                                         CaixaCase{"RadioMinuscula", "mercado", {"MI"}},
                                         CaixaCase{"RadioIdentico", "união", {}},
                                         CaixaCase{"RadioIdentico", "União", {"UE"}},
                                         CaixaCase{"RadioIdentico", "CHINA", {"CHN"}},
                                         // Blanks around the text are ignored.
                                         CaixaCase{"RadioMaiuscula", "  china  ", {"CHN"}}),
                         r10::test::RowName());

struct OperadorCase {
    const char* pick;  // "destinos" or "camaras"
    int campo;         // DefaultField
    int operador;      // DefaultOperator
    const char* texto;
    std::vector<const char*> codigos;
};

void PrintTo(const OperadorCase& row, std::ostream* out) {
    *out << row.pick << ", field " << row.campo << ", operator " << row.operador << " ("
         << operadoresPesquisa().at(row.operador - 1).toStdString() << "), '" << row.texto << "'";
}

class OperadorReportTest : public PesquisaGlobal7ReportTest,
                           public testing::WithParamInterface<OperadorCase> {};

TEST_P(OperadorReportTest, OperatorsOnTextAndNumberColumns) {
    const OperadorCase& caso = GetParam();
    controle<QRadioButton>("RadioIdentico")->setChecked(true);
    controle<QLineEdit>("Word_Search")->setText(QString::fromUtf8(caso.texto));
    abre(QString::fromUtf8(caso.pick) == QLatin1String("destinos") ? destinos() : camaras());
    dialogo.parametrosPesquisa.DefaultField = caso.campo;
    dialogo.parametrosPesquisa.DefaultOperator = caso.operador;
    QStringList encontrados;
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            controle<QCheckBox>("chkInativos")->setChecked(true);
            encontrados = coluna(1);
        });
    });
    dialogo.Open();
    QStringList esperados;
    for (const char* codigo : caso.codigos)
        esperados.append(QString::fromUtf8(codigo));
    EXPECT_EQ(encontrados, esperados);
    EXPECT_TRUE(caixas.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OperadorReportTest,
    testing::Values(
        OperadorCase{"destinos", 1, 1, "C", {"CHN"}}, OperadorCase{"destinos", 1, 2, "I", {"MI"}},
        OperadorCase{"destinos", 1, 3, "U", {"UE", "RUS"}}, OperadorCase{"destinos", 1, 4, "MI", {"MI"}},
        OperadorCase{"destinos", 1, 5, "MI", {"CHN"}}, OperadorCase{"destinos", 1, 6, "MI", {"CHN", "MI"}},
        OperadorCase{"destinos", 1, 7, "MI", {"UE", "RUS"}},
        OperadorCase{"destinos", 1, 8, "RUS", {"UE", "RUS"}},
        OperadorCase{"destinos", 1, 9, "UE", {"CHN", "MI", "RUS"}},
        // A user's wildcard keeps its meaning: "_" is any one letter.
        OperadorCase{"destinos", 1, 1, "_H", {"CHN"}},
        // Chamber codes are numbers; the typed value is compared as a number.
        OperadorCase{"camaras", 1, 4, "2", {"2"}}, OperadorCase{"camaras", 1, 6, "2", {"1", "2"}},
        OperadorCase{"camaras", 1, 9, "2", {"1", "3"}}, OperadorCase{"camaras", 1, 3, "", {"1", "2", "3"}}),
    r10::test::RowName());

TEST_F(PesquisaGlobal7ReportTest, TypedTextIsBoundNeverWrittenIntoTheStatement) {
    const QString malicioso = QStringLiteral("x' OR 1=1 --");
    abre(destinos());
    QString texto;
    int linhas = -1;
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            pesquisa(malicioso);
            texto = dialogo.findChild<data::Query*>(QStringLiteral("query"))->text();
            linhas = modelo()->rowCount();
        });
    });
    dialogo.Open();
    EXPECT_FALSE(texto.contains(QStringLiteral("OR 1=1")));
    EXPECT_EQ(texto.count(QStringLiteral(":P1")), 1);
    EXPECT_EQ(linhas, 0);
    EXPECT_TRUE(caixas.messages().empty());
}

TEST_F(PesquisaGlobal7ReportTest, StatusBoxesFilterAndColourTheRows) {
    abre(destinos());
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_EQ(corTexto(0), QColor(Qt::black));
            controle<QCheckBox>("chkInativos")->setChecked(true);
            EXPECT_EQ(coluna(1), (QStringList{"UE", "CHN", "MI", "RUS"}));
            EXPECT_EQ(corTexto(2), QColor(Qt::black));
            EXPECT_EQ(corTexto(3), QColor(Qt::red));
            controle<QCheckBox>("chkAtivos")->setChecked(false);
            EXPECT_EQ(coluna(1), QStringList{"RUS"});
            EXPECT_EQ(corTexto(0), QColor(Qt::red));
            // Unchecking the last one: the information box, and nothing else changes.
            controle<QCheckBox>("chkInativos")->setChecked(false);
            EXPECT_FALSE(controle<QCheckBox>("chkInativos")->isChecked());
            EXPECT_EQ(coluna(1), QStringList{"RUS"});
            ASSERT_EQ(caixas.messages().size(), 1u);
            EXPECT_EQ(caixas.messages()[0],
                      (ui::RecordedMessage{ui::MessageKind::Information, kMensagemSituacao}));
            controle<QAction>("Localizar1")->trigger();
            EXPECT_EQ(caixas.messages().size(), 2u);
        });
    });
    dialogo.Open();
}

TEST_F(PesquisaGlobal7ReportTest, SelectedRowIsWhiteOnDarkBlue) {
    const QPalette cores = grade()->palette();
    EXPECT_EQ(cores.color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(cores.color(QPalette::Inactive, QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(cores.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
}

TEST_F(PesquisaGlobal7ReportTest, SelectionCommandsReachEveryRowOfASortedGrid) {
    abre(destinos());
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            controle<QCheckBox>("chkInativos")->setChecked(true);
            // Sorted on the check column itself: every change moves a row.
            grade()->sortByColumn(0, Qt::AscendingOrder);
            marca(3);
            controle<QToolButton>("b_InverterSelecao")->click();
            EXPECT_EQ(marcadas(1).size(), 3);
            controle<QToolButton>("b_SelecionarTodos")->click();
            EXPECT_EQ(marcadas(1).size(), 4);
            controle<QToolButton>("b_DesmarcarTodos")->click();
            EXPECT_TRUE(marcadas(1).isEmpty());
            grade()->sortByColumn(1, Qt::DescendingOrder);  // UE RUS MI CHN
            marca(1);
            controle<QToolButton>("b_InverterSelecao")->click();
            controle<QToolButton>("B_OK")->click();
        });
    });
    EXPECT_EQ(dialogo.Open(), (QStringList{"UE", "CHN", "MI"}));
}

TEST_F(PesquisaGlobal7ReportTest, SelectionCommandsOnAnEmptyResultDoNothing) {
    controle<QLineEdit>("Word_Search")->setText(QStringLiteral("nada assim"));
    abre(destinos());
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            for (const char* botao : {"b_SelecionarTodos", "b_DesmarcarTodos", "b_InverterSelecao"})
                controle<QToolButton>(botao)->click();
            controle<QToolButton>("B_OK")->click();
        });
    });
    EXPECT_EQ(dialogo.Open(), QStringList());
    EXPECT_TRUE(caixas.messages().empty());
}

TEST_F(PesquisaGlobal7ReportTest, DoubleClickChecksTheRowAndConfirms) {
    abre(camaras());
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_EQ(coluna(1), (QStringList{"1", "2"}));
            marca(0);
            const QModelIndex segunda = modelo()->index(1, 1);
            grade()->setCurrentIndex(segunda);
            emit grade()->doubleClicked(segunda);
        });
    });
    EXPECT_EQ(dialogo.Open(), (QStringList{"1", "2"}));
}

TEST_F(PesquisaGlobal7ReportTest, LotPickHasNoStatusRowAndSingleSelectionGivesTheCurrentRow) {
    abre(lotes(), false);
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_FALSE(controle<QWidget>("pnlAtivo")->isVisible());
            EXPECT_FALSE(controle<QWidget>("pnlMultiplasSelecao")->isVisible());
            EXPECT_EQ(controle<QComboBox>("ComboBox1")->count(), 3);  // SEL is an ordinary column here
            grade()->setCurrentIndex(modelo()->index(1, 1));
            controle<QToolButton>("B_OK")->click();
        });
    });
    // The first column: SEL itself in single selection.
    EXPECT_EQ(dialogo.Open(), QStringList{"0"});

    abre(lotes(), false);
    dialogo.ResultField = 1;
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            grade()->setCurrentIndex(modelo()->index(1, 1));
            controle<QToolButton>("B_OK")->click();
        });
    });
    EXPECT_EQ(dialogo.Open(), QStringList{"2"});
}

TEST_F(PesquisaGlobal7ReportTest, ColumnsStretchUpToThreeNamesAndFitTheirContentFromFour) {
    abre(destinos());
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_EQ(grade()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
            EXPECT_TRUE(grade()->isColumnHidden(3));
            EXPECT_EQ(grade()->columnWidth(0), 41);
            EXPECT_TRUE(modelo()->headerData(0, Qt::Horizontal).toString().isEmpty());
            EXPECT_EQ(modelo()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        });
    });
    dialogo.Open();
    abre(QStringLiteral(
        "select 0 SEL, d.sigla \"Destino\", d.descricao, d.prioridade from quira_pec.destino_abate d"));
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_EQ(grade()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
            EXPECT_GE(grade()->columnWidth(1), 50);
            EXPECT_FALSE(grade()->isColumnHidden(3));
        });
    });
    dialogo.Open();
}

TEST_F(PesquisaGlobal7ReportTest, SearchFailureIsShownAndTheDialogStaysOpenWithAnEmptyGrid) {
    abre(destinos());
    dialogo.parametrosPesquisa.DefaultField = 5;  // no such searchable column: nothing selected
    int linhas = -1;
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_EQ(controle<QComboBox>("ComboBox1")->currentIndex(), -1);
            linhas = modelo()->rowCount();
            pesquisa(QStringLiteral("x"));
            EXPECT_TRUE(d.isVisible());
        });
    });
    EXPECT_FALSE(dialogo.Open().has_value());
    EXPECT_EQ(linhas, 0);
    // "Ativos" checked on show, the show's own search, then the user's.
    ASSERT_EQ(caixas.messages().size(), 3u);
    for (const ui::RecordedMessage& mensagem : caixas.messages())
        EXPECT_EQ(mensagem.kind, ui::MessageKind::Error);
}

TEST_F(PesquisaGlobal7ReportTest, MenuEntriesAndF3SearchEvenWithAnEmptySearchBox) {
    abre(destinos());
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_FALSE(controle<QToolButton>("B_Localiza")->isEnabled());
            controle<QCheckBox>("chkInativos")->setChecked(true);
            controle<QAction>("Localizar1")->trigger();  // four rows: stays open
            EXPECT_EQ(modelo()->rowCount(), 4);
            controle<QLineEdit>("Word_Search")->setText(QStringLiteral("rus"));
            EXPECT_TRUE(controle<QToolButton>("B_Localiza")->isEnabled());
            controle<QAction>("Localizar2")->trigger();  // one row: confirms
        });
    });
    EXPECT_EQ(dialogo.Open(), QStringList{"RUS"});
    caixas.script([&](QDialog& d) { return responde(d, [&] { controle<QAction>("Cancela1")->trigger(); }); });
    abre(destinos());
    EXPECT_FALSE(dialogo.Open().has_value());
}

TEST_F(PesquisaGlobal7ReportTest, KeysF3AndEnterSearchAndEnterInTheGridConfirms) {
    controle<QLineEdit>("Word_Search")->setText(QStringLiteral("china"));
    abre(destinos());
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            auto* campo = controle<QLineEdit>("Word_Search");
            campo->clear();
            QTest::keyClick(&d, Qt::Key_F3);  // with the search box empty too
            EXPECT_EQ(coluna(1), (QStringList{"UE", "CHN", "MI"}));
            campo->setText(QStringLiteral("in"));
            QTest::keyClick(campo, Qt::Key_Return);  // two rows: stays open
            EXPECT_EQ(coluna(1), (QStringList{"CHN", "MI"}));
            grade()->setFocus();
            QTest::keyClick(grade(), Qt::Key_Down);
            QTest::keyClick(grade(), Qt::Key_Space);  // checks MI
            QTest::keyClick(grade(), Qt::Key_Return);
        });
    });
    EXPECT_EQ(dialogo.Open(), QStringList{"MI"});
}

}  // namespace
}  // namespace r10::lookup
