// The single-selection lookup dialog on the hand-made plant database: the ROWID rules, the search,
// ordering by a column title, and what Open gives back.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include "LookupDatabase.h"
#include "lookup/C_PesquisaGlobal7.h"
#include "plantdb/DatabaseError.h"
#include "platform/data/DataError.h"
#include "platform/data/Query.h"
#include "platform/ui/RecordingDialogs.h"

namespace r10::lookup {
namespace {

using test::responde;

// The type-P destinations in priority order UE, CHN, MI, RUS (RUS inactive), with a ROWID column.
const QString kDestinos = QStringLiteral(
    "select d.id_destino_abate \"ROWID\", d.sigla \"Destino\", d.descricao \"Descrição\", d.ativo "
    "from quira_pec.destino_abate d where d.tipo_destino = 'P' order by d.prioridade");

class PesquisaGlobal7Test : public test::DialogoPesquisaTest<TF_PesquisaGlobal7> {
protected:
    QTableView* grade() { return controle<QTableView>("DBGrid1"); }
    QStringList siglas() {
        QStringList textos;
        for (int linha = 0; linha < grade()->model()->rowCount(); ++linha)
            textos.append(grade()->model()->index(linha, 1).data().toString());
        return textos;
    }
    QString texto() { return dialogo.findChild<data::Query*>(QStringLiteral("query"))->text(); }
};

TEST_F(PesquisaGlobal7Test, RowidIsHiddenAndNotOfferedButCountsInThePositions) {
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa "));
            EXPECT_TRUE(grade()->isColumnHidden(0));
            EXPECT_FALSE(grade()->isColumnHidden(1));
            auto* campos = controle<QComboBox>("ComboBox1");
            EXPECT_EQ(campos->count(), 3);
            EXPECT_EQ(campos->itemText(0), QStringLiteral("Destino"));
            EXPECT_EQ(campos->currentText(), QStringLiteral("Destino"));
            EXPECT_EQ(controle<QComboBox>("ComboBox2")->currentText(), QStringLiteral("="));
            EXPECT_EQ(siglas(), (QStringList{"UE", "CHN", "MI", "RUS"}));
            grade()->setCurrentIndex(grade()->model()->index(1, 1));
            controle<QToolButton>("B_OK")->click();
        });
    });
    EXPECT_EQ(dialogo.Open(kDestinos, 1, 2, 4, pgStyle::pgWordSearch, QString()), QVariant(2));
}

TEST_F(PesquisaGlobal7Test, DefaultFieldOnTheRowidLeavesNoColumnAndTheSearchFails) {
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_EQ(controle<QComboBox>("ComboBox1")->currentIndex(), -1);
            pesquisa(QStringLiteral("UE"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(grade()->model()->rowCount(), 0);
        });
    });
    EXPECT_FALSE(dialogo.Open(kDestinos, 2, 1, 3, pgStyle::pgWordSearch, QString()).isValid());
    ASSERT_EQ(caixas.messages().size(), 1u);
    EXPECT_EQ(caixas.messages()[0].kind, ui::MessageKind::Error);
}

TEST_F(PesquisaGlobal7Test, SearchFindingOneRowConfirmsWithThatRowsValue) {
    controle<QRadioButton>("RadioMaiuscula")->setChecked(true);
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_EQ(d.focusWidget(), controle<QLineEdit>("Word_Search"));
            pesquisa(QStringLiteral("união"));
        });
    });
    EXPECT_EQ(dialogo.Open(kDestinos, 2, 3, 3, pgStyle::pgWordSearch, QString()),
              QVariant(QStringLiteral("UE")));
}

TEST_F(PesquisaGlobal7Test, CancelAndTheCloseBoxGiveNull) {
    caixas.script(
        [&](QDialog& d) { return responde(d, [&] { controle<QToolButton>("B_Cancela")->click(); }); });
    EXPECT_TRUE(dialogo.Open(kDestinos, 2, 2, 3, pgStyle::pgWordSearch, QString()).isNull());
    caixas.script([&](QDialog& d) { return responde(d, [&] { d.close(); }); });
    EXPECT_TRUE(dialogo.Open(kDestinos, 2, 2, 3, pgStyle::pgWordSearch, QString()).isNull());
}

TEST_F(PesquisaGlobal7Test, TitleClickKeepsTheSearchAndASecondSearchKeepsTheOrder) {
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            pesquisa(QStringLiteral("u"));  // UE and RUS: stays open
            EXPECT_EQ(siglas(), (QStringList{"UE", "RUS"}));
            emit grade()->horizontalHeader()->sectionClicked(1);
            EXPECT_EQ(siglas(), (QStringList{"RUS", "UE"}));
            controle<QComboBox>("ComboBox1")->setCurrentIndex(1);  // Descrição
            pesquisa(QStringLiteral("a"));                         // União, CHINA, MERCADO, RUSSIA: all four
            EXPECT_EQ(siglas(), (QStringList{"CHN", "MI", "RUS", "UE"}));
            EXPECT_EQ(texto().count(QStringLiteral("LIKE :P1")), 1);
            emit grade()->horizontalHeader()->sectionClicked(2);
            EXPECT_EQ(siglas(), (QStringList{"CHN", "MI", "RUS", "UE"}));
            EXPECT_TRUE(texto().contains(QStringLiteral("WHERE UPPER(\"Descrição\") LIKE :P1")));
            EXPECT_TRUE(texto().endsWith(QStringLiteral("ORDER BY \"Descrição\"")));
            EXPECT_TRUE(caixas.messages().empty());
        });
    });
    dialogo.Open(kDestinos, 2, 2, 3, pgStyle::pgWordSearch, QString());
}

TEST_F(PesquisaGlobal7Test, OrderFieldOrdersTheRowsAtFirst) {
    QStringList ordenadas;
    caixas.script([&](QDialog& d) { return responde(d, [&] { ordenadas = siglas(); }); });
    dialogo.Open(kDestinos, 2, 2, 3, pgStyle::pgWordSearch, QStringLiteral(" Descrição "));
    EXPECT_EQ(ordenadas, (QStringList{"CHN", "MI", "RUS", "UE"}));
}

TEST_F(PesquisaGlobal7Test, SingleStyleOnlyBrowsesOrdersAndPicks) {
    caixas.script([&](QDialog& d) {
        return responde(d, [&] {
            EXPECT_FALSE(controle<QWidget>("Panel1")->isVisible());
            EXPECT_FALSE(controle<QToolButton>("B_Localiza")->isVisible());
            EXPECT_FALSE(controle<QAction>("Localizar1")->isEnabled());
            EXPECT_EQ(d.focusWidget(), grade());
            emit grade()->horizontalHeader()->sectionClicked(1);
            EXPECT_EQ(siglas(), (QStringList{"CHN", "MI", "RUS", "UE"}));
            emit grade()->doubleClicked(grade()->model()->index(0, 1));
        });
    });
    EXPECT_EQ(dialogo.Open(kDestinos, 2, 2, 3, pgStyle::pgSingle, QString()),
              QVariant(QStringLiteral("CHN")));
}

TEST_F(PesquisaGlobal7Test, StatementAndResultFieldErrorsReachTheCaller) {
    EXPECT_THROW(dialogo.Open(QStringLiteral("select x from quira_pec.nao_existe"), 1, 1, 3,
                              pgStyle::pgSingle, QString()),
                 plantdb::DatabaseError);
    caixas.script([&](QDialog& d) { return responde(d, [&] { controle<QToolButton>("B_OK")->click(); }); });
    EXPECT_THROW(dialogo.Open(kDestinos, 9, 2, 3, pgStyle::pgWordSearch, QString()), data::DataError);
}

}  // namespace
}  // namespace r10::lookup
