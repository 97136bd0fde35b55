#include "lookup/C_PesquisaGlobal7Report.h"

#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "lookup/GradePesquisaModel.h"
#include "lookup/LookupError.h"
#include "lookup/PesquisaStatements.h"
#include "plantdb/DatabaseError.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataError.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/FieldValue.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/QuietAbort.h"

namespace r10::lookup {
namespace {

constexpr int kLarguraColunaSelecao = 41;
constexpr int kLarguraMinimaDados = 50;

const QString kSel = QStringLiteral("SEL");

// The selection buttons' glyphs: the platform's own check box in the given state.
QIcon iconeMarca(QWidget& janela, QStyle::State estado) {
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    QStyleOptionButton opcao;
    opcao.initFrom(&janela);
    opcao.rect = QRect(1, 1, 14, 14);
    opcao.state = estado | QStyle::State_Enabled;
    janela.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opcao, &pintor, &janela);
    return QIcon(imagem);
}

QToolButton* botaoSelecao(QWidget* barra, const char* nome, const QString& dica, const QIcon& icone, int x) {
    auto* botao = new QToolButton(barra);
    botao->setObjectName(QLatin1String(nome));
    botao->setToolTip(dica);
    botao->setIcon(icone);
    botao->setAutoRaise(true);
    botao->setFixedSize(28, 27);
    botao->move(x, -1);
    return botao;
}

int marcaTodos(qint64) {
    return 1;
}
int desmarcaTodos(qint64) {
    return 0;
}
int inverte(qint64 atual) {
    return atual == 0 ? 1 : 0;
}

}  // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(data::Connection& connection, QWidget* parent)
    : QDialog(parent), dados(*this, connection), gradeModel(new GradePesquisaModel(this)), controles(*this) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    gradeModel->setSourceModel(dados.DataSource1);
    montaJanela();
    ligaEventos();
}

TF_PesquisaGlobal7Report::~TF_PesquisaGlobal7Report() = default;

void TF_PesquisaGlobal7Report::montaJanela() {
    QVBoxLayout* janela = controles.colunaJanela(*this);
    Panel1 = painelPesquisa(*this, 57);
    auto* painel = new QHBoxLayout(Panel1);
    painel->setContentsMargins(4, 2, 4, 2);
    auto* campos = new QVBoxLayout;
    campos->setSpacing(2);
    auto* linhaCampos = new QHBoxLayout;
    linhaCampos->addWidget(controles.ComboBox1);
    linhaCampos->addWidget(controles.ComboBox2);
    linhaCampos->addWidget(controles.Word_Search);
    linhaCampos->addStretch();
    campos->addLayout(linhaCampos);
    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* situacao = new QHBoxLayout(pnlAtivo);
    situacao->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    situacao->addWidget(chkAtivos);
    situacao->addWidget(chkInativos);
    situacao->addStretch();
    campos->addWidget(pnlAtivo);
    campos->addStretch();
    painel->addLayout(campos, 1);
    painel->addWidget(controles.opcoesCaixa);
    janela->addWidget(Panel1);

    cxGrid1 = controles.grade(*this, "cxGrid1", *gradeModel);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The rows keep the statement's order until the user clicks a title.
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    cxGrid1->setSortingEnabled(true);
    QPalette cores = cxGrid1->palette();
    cores.setColor(QPalette::Highlight, QColor(10, 36, 106));
    cores.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1->setPalette(cores);
    janela->addWidget(cxGrid1, 1);

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(25);
    b_SelecionarTodos =
        botaoSelecao(pnlMultiplasSelecao, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"),
                     iconeMarca(*this, QStyle::State_On), 2);
    b_DesmarcarTodos =
        botaoSelecao(pnlMultiplasSelecao, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"),
                     iconeMarca(*this, QStyle::State_Off), 30);
    b_InverterSelecao =
        botaoSelecao(pnlMultiplasSelecao, "b_InverterSelecao", QStringLiteral("Inverter Seleção"),
                     iconeMarca(*this, QStyle::State_NoChange), 58);
    janela->addWidget(pnlMultiplasSelecao);
    resize(526, 380);
}

void TF_PesquisaGlobal7Report::ligaEventos() {
    using ui::connectGuarded;
    controles.liga(*this, {.localiza = [this] { B_LocalizaClick(); },
                           .ok = [this] { B_OKClick(); },
                           .cancela = [this] { B_CancelaClick(); },
                           .textoMudou = [this] { Word_SearchChange(); },
                           .localizaPeloMenu = [this] { PopupMenu2LocalizarClick(); }});
    connectGuarded(chkAtivos, &QCheckBox::toggled, this, [this] { chkAtivosClick(); });
    connectGuarded(chkInativos, &QCheckBox::toggled, this, [this] { chkAtivosClick(); });
    connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(); });
    connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { b_DesmarcarTodosClick(); });
    connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, [this] { b_InverterSelecaoClick(); });
    connectGuarded(cxGrid1, &QAbstractItemView::doubleClicked, this,
                   [this] { cxGrid1DBTableView1DblClick(); });
    connectGuarded(dados.cdsMain, &data::DataSet::rowsReset, this, [this] { ajustaColunas(); });
    connectGuarded(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& atual, const QModelIndex&) {
                       if (atual.isValid())
                           dados.cdsMain->moveTo(gradeModel->mapToSource(atual).row());
                   });
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open() {
    std::optional<QStringList> lista;
    try {
        preparaGrade();
        if (ui::execModal(*this) == QDialog::Accepted)
            lista = listaConfirmada();
    } catch (const plantdb::DatabaseError&) {
        // By design a failing statement or grid answers nothing, without a message, as a cancel does.
    } catch (const data::DataError&) {
    } catch (const LookupError&) {
    }
    dados.cdsMain->close();
    LimpaParametros();
    return lista;
}

CondicaoPesquisa TF_PesquisaGlobal7Report::Predicado(const QString& operador, const QString& valor) const {
    return condicao(operador, valor);
}

void TF_PesquisaGlobal7Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal7Report::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ui::runGuarded(this, [this] { FormShow(); });
}

void TF_PesquisaGlobal7Report::MontaSqlBase() {
    dados.cdsMain->close();
    dados.query->setSql(sqlBaseReport(parametrosPesquisa.Sql));
    dados.cdsMain->open();
}

void TF_PesquisaGlobal7Report::preparaGrade() {
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multipla);
    parametrosPesquisa.nomeCampoAtivo = campoAtivo(parametrosPesquisa.Sql, parametrosPesquisa.nomeCampoAtivo);
    pnlAtivo->setVisible(situacaoVisivel());
    MontaSqlBase();
    controles.B_Localiza->setVisible(true);
    Panel1->setVisible(true);
    controles.Localizar1->setEnabled(true);

    const QStringList campos = dados.nomesCampos();
    grade = gradeReport(campos, parametrosPesquisa.nomeCampoAtivo, multipla);
    dados.DataSource1->setCheckField(multipla && !campos.isEmpty() ? campos.first() : QString());
    gradeModel->setColunas(multipla ? 0 : -1, situacaoVisivel() ? grade.campoAtivo : -1);
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ajustaColunas();

    controles.ofereceCampos(
        grade.camposPesquisa,
        entradaSelecionada(parametrosPesquisa.DefaultField.toInt(), grade.camposPesquisa.size()),
        parametrosPesquisa.DefaultOperator.toInt());
    mostraLinhaAtual();
}

void TF_PesquisaGlobal7Report::ajustaColunas() {
    const int campos = static_cast<int>(grade.visivel.size());
    if (!dados.cdsMain->isActive() || dados.cdsMain->fieldCount() != campos)
        return;
    for (int i = 0; i < campos; ++i)
        cxGrid1->setColumnHidden(i, !grade.visivel[static_cast<std::size_t>(i)]);
    QHeaderView* titulos = cxGrid1->horizontalHeader();
    titulos->setSectionResizeMode(grade.ajusteAoConteudo ? QHeaderView::Interactive : QHeaderView::Stretch);
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    if (grade.ajusteAoConteudo) {
        cxGrid1->resizeColumnsToContents();
        const int primeiraDados = multipla ? 1 : 0;
        if (primeiraDados < campos && cxGrid1->columnWidth(primeiraDados) < kLarguraMinimaDados)
            cxGrid1->setColumnWidth(primeiraDados, kLarguraMinimaDados);
    }
    if (multipla && campos > 0) {
        titulos->setSectionResizeMode(0, QHeaderView::Fixed);
        cxGrid1->setColumnWidth(0, kLarguraColunaSelecao);
    }
}

QStringList TF_PesquisaGlobal7Report::listaConfirmada() {
    QStringList lista;
    const auto adiciona = [&](const QVariant& valor, const QString& campo) {
        // A NULL has no text to hand back; the other rows still count.
        if (valor.isValid())
            lista.append(data::textOf(valor, campo));
    };
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        const data::Field campo = dados.cdsMain->field(ResultField);
        adiciona(campo.value(), campo.name());
        return lista;
    }
    const data::Field campo = dados.cdsMain->field(ResultField + 1);
    const int selecao = dados.cdsMain->fieldByName(kSel).index();
    dados.cdsMain->first();
    for (int linha = 0; linha < dados.cdsMain->recordCount(); ++linha) {
        const bool marcada = data::integerOf(dados.cdsMain->value(linha, selecao), kSel) == 1;
        if (dados.cdsMain->recordCount() == 1 || marcada)
            adiciona(dados.cdsMain->value(linha, campo.index()), campo.name());
    }
    return lista;
}

void TF_PesquisaGlobal7Report::FormShow() {
    exibindo = true;
    const auto fim = qScopeGuard([this] { exibindo = false; });
    vAtualizandoCheck = false;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    controles.Word_Search->setFocus();
    controles.Word_Search->selectAll();
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::B_LocalizaClick() {
    if (situacaoVisivel() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showMessage(this, ui::MessageKind::Information,
                        QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    {
        const ui::HourglassCursor ampulheta;
        QStringList linhas = sqlBaseReport(parametrosPesquisa.Sql);
        const LinhaPesquisa pesquisa = controles.linhaPesquisa();
        trocaCondicao(linhas, pesquisa.linha);
        if (situacaoVisivel()) {
            linhas.append(linhaSituacao(parametrosPesquisa.nomeCampoAtivo, chkAtivos->isChecked(),
                                        chkInativos->isChecked()));
        }
        dados.cdsMain->close();
        dados.query->setSql(linhas);
        dados.query->paramByName(parametroPesquisa()).setValue(pesquisa.valor);
        dados.cdsMain->open();
        mostraLinhaAtual();
    }
    if (!dados.cdsMain->isEmpty() && !vAtualizandoCheck)
        confirmaPesquisa();
}

void TF_PesquisaGlobal7Report::confirmaPesquisa() {
    if (dados.cdsMain->recordCount() > 1) {
        dados.cdsMain->first();
        mostraLinhaAtual();
        throw ui::QuietAbort();
    }
    // The show's own search lists the rows; only a search the user starts picks the only row.
    if (!exibindo)
        B_OKClick();
}

void TF_PesquisaGlobal7Report::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal7Report::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal7Report::Word_SearchChange() {
    controles.B_Localiza->setEnabled(!controles.Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal7Report::chkAtivosClick() {
    vAtualizandoCheck = true;
    const auto fim = qScopeGuard([this] { vAtualizandoCheck = false; });
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick() {
    marcaLinhas(marcaTodos);
}

void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick() {
    marcaLinhas(desmarcaTodos);
}

void TF_PesquisaGlobal7Report::b_InverterSelecaoClick() {
    marcaLinhas(inverte);
}

void TF_PesquisaGlobal7Report::marcaLinhas(int (*novoValor)(qint64 atual)) {
    if (!dados.cdsMain->isActive() || dados.cdsMain->isEmpty())
        return;
    const int lembrada = dados.cdsMain->recNo();
    // The rows in the grid's order, taken before the first change: a grid sorted on the check column
    // moves a row as soon as its mark changes.
    std::vector<int> linhas;
    for (int i = 0; i < gradeModel->rowCount(); ++i)
        linhas.push_back(gradeModel->mapToSource(gradeModel->index(i, 0)).row());
    const data::Field selecao = dados.cdsMain->fieldByName(kSel);
    for (const int linha : linhas) {
        dados.cdsMain->moveTo(linha);
        dados.cdsMain->edit();
        selecao.setValue(novoValor(selecao.asInteger()));
        dados.cdsMain->post();
    }
    dados.cdsMain->moveTo(lembrada);
    mostraLinhaAtual();
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick() {
    if (!dados.cdsMain->isActive() || dados.cdsMain->isEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        dados.cdsMain->edit();
        dados.cdsMain->fieldByName(kSel).setValue(1);
        dados.cdsMain->post();
    }
    B_OKClick();
}

void TF_PesquisaGlobal7Report::PopupMenu2LocalizarClick() {
    B_LocalizaClick();
    cxGrid1->setFocus();
}

void TF_PesquisaGlobal7Report::mostraLinhaAtual() {
    if (!dados.cdsMain->isActive() || dados.cdsMain->recNo() < 0)
        return;
    const QModelIndex linha = gradeModel->mapFromSource(dados.DataSource1->index(dados.cdsMain->recNo(), 0));
    cxGrid1->selectionModel()->setCurrentIndex(
        linha, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool TF_PesquisaGlobal7Report::situacaoVisivel() const {
    return !parametrosPesquisa.nomeCampoAtivo.isEmpty();
}

}  // namespace r10::lookup
