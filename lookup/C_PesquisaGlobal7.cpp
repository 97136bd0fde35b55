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
#include "platform/data/DataSetProvider.h"
#include "platform/data/Query.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/QuietAbort.h"

namespace r10::lookup {
TF_PesquisaGlobal7::TF_PesquisaGlobal7(data::Connection& connection, QWidget* parent)
    : QDialog(parent),
      query(new data::Query(this)),
      dspMain(new data::DataSetProvider(this)),
      cdsMain(new data::ClientDataSet(this)),
      DataSource1(new data::DataSetModel(cdsMain, this)),
      controles(*this) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    query->setObjectName(QStringLiteral("query"));
    query->setConnection(&connection);
    dspMain->setObjectName(QStringLiteral("dspMain"));
    dspMain->setDataSet(query);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    cdsMain->setProvider(dspMain);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    montaJanela();
    ligaEventos();
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() = default;

void TF_PesquisaGlobal7::montaJanela() {
    setFont(ui::formFont());
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(controles.barra);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(54);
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

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DataSource1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setShowGrid(true);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(alturaLinha(*DBGrid1));
    QHeaderView* titulos = DBGrid1->horizontalHeader();
    QFont negrito = titulos->font();
    negrito.setBold(true);
    titulos->setFont(negrito);
    titulos->setSectionsClickable(true);
    titulos->setHighlightSections(true);
    titulos->setSectionResizeMode(QHeaderView::Interactive);
    controles.OK1->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(controles.OK1);
    janela->addWidget(DBGrid1, 1);
    resize(506, 360);
}

void TF_PesquisaGlobal7::ligaEventos() {
    using ui::connectGuarded;
    connectGuarded(controles.B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(controles.B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(controles.B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(controles.Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    connectGuarded(controles.Word_Search, &QLineEdit::returnPressed, this, [this] { B_LocalizaClick(); });
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int coluna) { DBGrid1TitleClick(coluna); });
    // The menu entries act as their buttons do, also while "&Localizar" is disabled (empty search box).
    connectGuarded(controles.Localizar1, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    connectGuarded(controles.OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connectGuarded(controles.Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    connectGuarded(controles.Localizar2, &QAction::triggered, this, [this] { PopupMenu2LocalizarClick(); });
    connectGuarded(cdsMain, &data::DataSet::rowsReset, this, [this] { cdsMainAfterOpen(); });
    connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& atual, const QModelIndex&) {
                       if (atual.isValid())
                           cdsMain->moveTo(atual.row());
                   });
}

QVariant TF_PesquisaGlobal7::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    const auto fecha = qScopeGuard([this] { cdsMain->close(); });
    cdsMain->close();
    query->setSql(sqlBase(SQL, OrderField));
    cdsMain->open();
    preparaPesquisa(DefaultField, DefaultOperator, Style);
    mostraLinhaAtual();
    if (ui::execModal(*this) != QDialog::Accepted)
        return {};
    return cdsMain->field(ResultField - 1).value();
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
    QStringList campos;
    for (const auto& campo : cdsMain->fields())
        campos.append(campo.name);
    const ListaCampos lista = listaCampos(campos, DefaultField);
    controles.ComboBox1->clear();
    controles.ComboBox1->addItems(lista.nomes);
    controles.ComboBox1->setCurrentIndex(lista.selecionado);
    controles.ComboBox2->setCurrentIndex(entradaSelecionada(DefaultOperator, controles.ComboBox2->count()));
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
        QStringList linhas = query->sql();
        const LinhaPesquisa pesquisa = controles.linhaPesquisa();
        trocaCondicao(linhas, pesquisa.linha);
        query->setSql(linhas);
        query->paramByName(parametroPesquisa()).setValue(pesquisa.valor);
        reabre();
    }
    if (cdsMain->isEmpty())
        return;
    if (cdsMain->recordCount() > 1) {
        cdsMain->first();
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
    QStringList linhas = query->sql();
    trocaOrdem(linhas, cdsMain->field(coluna).name());
    query->setSql(linhas);
    reabre();
}

void TF_PesquisaGlobal7::PopupMenu2LocalizarClick() {
    B_LocalizaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal7::cdsMainAfterOpen() {
    if (!cdsMain->isActive())
        return;
    for (int i = 0; i < cdsMain->fieldCount(); ++i)
        DBGrid1->setColumnHidden(i, colunaOculta(cdsMain->field(i).name()));
}

void TF_PesquisaGlobal7::reabre() {
    cdsMain->close();
    cdsMain->open();
    mostraLinhaAtual();
}

void TF_PesquisaGlobal7::mostraLinhaAtual() {
    if (!cdsMain->isActive() || cdsMain->recNo() < 0)
        return;
    DBGrid1->setCurrentIndex(DataSource1->index(
        cdsMain->recNo(), DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0));
}

}  // namespace r10::lookup
