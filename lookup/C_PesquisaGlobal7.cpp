#include "lookup/C_PesquisaGlobal7.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "lookup/CamposPesquisa.h"
#include "lookup/PesquisaStatements.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/QuietAbort.h"

namespace r10::lookup {
TF_PesquisaGlobal7::TF_PesquisaGlobal7(data::Connection& connection, QWidget* parent)
    : QDialog(parent), dados(*this, connection), controles(*this) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    montaJanela();
    ligaEventos();
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() = default;

void TF_PesquisaGlobal7::montaJanela() {
    QVBoxLayout* janela = controles.colunaJanela(*this);
    Panel1 = painelPesquisa(*this, 54);
    auto* painel = new QHBoxLayout(Panel1);
    painel->setContentsMargins(2, 2, 2, 2);
    painel->setSpacing(2);
    // The client area is narrower than the other dialog's: the case options take what the fields leave
    // (a set minimum lets the column be narrower than its texts).
    controles.opcoesCaixa->setMinimumWidth(1);
    painel->addWidget(controles.ComboBox1, 0, Qt::AlignTop);
    painel->addWidget(controles.ComboBox2, 0, Qt::AlignTop);
    painel->addWidget(controles.Word_Search, 0, Qt::AlignTop);
    painel->addWidget(controles.opcoesCaixa, 1);
    janela->addWidget(Panel1);

    DBGrid1 = controles.grade(*this, "DBGrid1", *dados.DataSource1);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setShowGrid(true);
    QHeaderView* titulos = DBGrid1->horizontalHeader();
    QFont negrito = titulos->font();
    negrito.setBold(true);
    titulos->setFont(negrito);
    titulos->setSectionsClickable(true);
    titulos->setHighlightSections(true);
    titulos->setSectionResizeMode(QHeaderView::Interactive);
    janela->addWidget(DBGrid1, 1);
    resize(506, 360);
}

void TF_PesquisaGlobal7::ligaEventos() {
    using ui::connectGuarded;
    controles.liga(*this, {.localiza = [this] { B_LocalizaClick(); },
                           .ok = [this] { B_OKClick(); },
                           .cancela = [this] { B_CancelaClick(); },
                           .textoMudou = [this] { Word_SearchChange(); },
                           .localizaPeloMenu = [this] { PopupMenu2LocalizarClick(); }});
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int coluna) { DBGrid1TitleClick(coluna); });
    connectGuarded(dados.cdsMain, &data::DataSet::rowsReset, this, [this] { cdsMainAfterOpen(); });
    connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& atual, const QModelIndex&) {
                       if (atual.isValid())
                           dados.cdsMain->moveTo(atual.row());
                   });
}

QVariant TF_PesquisaGlobal7::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    const auto fecha = qScopeGuard([this] { dados.cdsMain->close(); });
    dados.cdsMain->close();
    dados.query->setSql(sqlBase(SQL, OrderField));
    dados.cdsMain->open();
    preparaPesquisa(DefaultField, DefaultOperator, Style);
    mostraLinhaAtual();
    if (ui::execModal(*this) != QDialog::Accepted)
        return {};
    return dados.cdsMain->field(ResultField - 1).value();
}

CondicaoPesquisa TF_PesquisaGlobal7::Predicado(const QString& operador, const QString& valor) const {
    return condicao(operador, valor);
}

void TF_PesquisaGlobal7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ui::runGuarded(this, [this] { FormShow(); });
}

void TF_PesquisaGlobal7::preparaPesquisa(int DefaultField, int DefaultOperator, pgStyle Style) {
    const bool pesquisa = Style == pgStyle::pgWordSearch;
    controles.B_Localiza->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    controles.Localizar1->setEnabled(pesquisa);
    Tag = pesquisa ? 1 : 0;
    if (!pesquisa)
        return;
    const ListaCampos lista = listaCampos(dados.nomesCampos(), DefaultField);
    controles.ofereceCampos(lista.nomes, lista.selecionado, DefaultOperator);
}

void TF_PesquisaGlobal7::FormShow() {
    if (Tag == 1) {
        controles.Word_Search->setFocus();
        controles.Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal7::B_LocalizaClick() {
    {
        const ui::HourglassCursor ampulheta;
        QStringList linhas = dados.query->sql();
        const LinhaPesquisa pesquisa = controles.linhaPesquisa();
        trocaCondicao(linhas, pesquisa.linha);
        dados.query->setSql(linhas);
        dados.query->paramByName(parametroPesquisa()).setValue(pesquisa.valor);
        reabre();
    }
    if (dados.cdsMain->isEmpty())
        return;
    if (dados.cdsMain->recordCount() > 1) {
        dados.cdsMain->first();
        mostraLinhaAtual();
        throw ui::QuietAbort();
    }
    B_OKClick();
}

void TF_PesquisaGlobal7::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal7::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal7::Word_SearchChange() {
    controles.B_Localiza->setEnabled(!controles.Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal7::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int coluna) {
    const ui::HourglassCursor ampulheta;
    QStringList linhas = dados.query->sql();
    trocaOrdem(linhas, dados.cdsMain->field(coluna).name());
    dados.query->setSql(linhas);
    reabre();
}

void TF_PesquisaGlobal7::PopupMenu2LocalizarClick() {
    B_LocalizaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal7::cdsMainAfterOpen() {
    if (!dados.cdsMain->isActive())
        return;
    for (int i = 0; i < dados.cdsMain->fieldCount(); ++i)
        DBGrid1->setColumnHidden(i, colunaOculta(dados.cdsMain->field(i).name()));
}

void TF_PesquisaGlobal7::reabre() {
    dados.cdsMain->close();
    dados.cdsMain->open();
    mostraLinhaAtual();
}

void TF_PesquisaGlobal7::mostraLinhaAtual() {
    if (!dados.cdsMain->isActive() || dados.cdsMain->recNo() < 0)
        return;
    DBGrid1->setCurrentIndex(dados.DataSource1->index(
        dados.cdsMain->recNo(), DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0));
}

}  // namespace r10::lookup
