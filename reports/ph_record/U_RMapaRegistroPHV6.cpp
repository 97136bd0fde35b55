/*
 * Runs the pH record report from a filter form and delivers it as preview, printout or file. The
 * lines typed in the three list fields are staged in the database under numeric keys, while a flag
 * per field tells the statements whether to filter by it. prepareRun must succeed before output
 * starts: it stages the filters, opens the master rows, opens the readings for the openings found
 * and fills in the document properties. The template then pulls its rows through pipelines set on
 * the form's data sets and calls back into the form through hooks, so the data sets, the flags and
 * the current master row are shared state throughout a run.
 */
#include "reports/ph_record/U_RMapaRegistroPHV6.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QToolButton>

#include "core/StatementText.h"
#include "core/U_Global_Library.h"
#include "core/U_RotinasBanco.h"
#include "framework/U_Preview7.h"
#include "lookup/C_PesquisaGlobal7Report.h"
#include "platform/report/layout/Generator.h"
#include "platform/report/output/FileOutput.h"
#include "platform/report/output/PrinterOutput.h"
#include "platform/report/output/ReportArchive.h"
#include "platform/report/template/ReportError.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Memo.h"
#include "platform/ui/RadioGroup.h"
#include "reports/ph_record/FilterText.h"
#include "reports/ph_record/R10Statements.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"

namespace r10::ph_record {
namespace {

// Staging keys of this report.
constexpr int kChaveCamaraPesquisa = 1;
// Chambers have two keys: the pick dialog stages under 1 and the report run under 2, so opening
// the dialog leaves the run's chamber rows alone. Procedência and lot use one key for both
// purposes, and the run stages them afresh.
constexpr int kChaveCamara = 2;
constexpr int kChaveProcedencia = 3;
constexpr int kChaveLote = 4;

// Serves both as the caption beside an empty field and as the list text that stageFilter leaves
// when nothing was entered.
const QString kTodas = QStringLiteral("<Todas>");
const QString kTodos = QStringLiteral("<Todos>");

// The form has no layout manager, so the label must be sized to its text here, after the text is
// set.
QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A list field holds one entry per line. Wrapping is off so that a long entry still looks like one
// line, and Tab moves on instead of typing a tab character, which would otherwise become part of
// the entry.
QPlainTextEdit* filterField(QWidget* parent, const char* name, QRect geometry) {
    auto* field = new ui::Memo(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    field->setTabChangesFocus(true);
    return field;
}

// NoFocus keeps the button out of the tab order and leaves the keyboard focus where it was when
// the button is clicked.
QToolButton* pickButton(QWidget* parent, const char* name, QPoint at, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setToolTip(QStringLiteral("Pesquisar (F3)"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(QRect(at, QSize(23, 22)));
    return button;
}

// Creates the label that tells the user an empty field means no restriction; updateCaption later
// switches its text on and off.
QLabel* captionLabel(QWidget* parent, const char* name, QPoint at, bool boldNavy) {
    auto* label = new QLabel(kTodas, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(QRect(at, QSize(120, 16)));
    if (boldNavy) {
        label->setFont(ui::designFont(8, true));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
        label->setPalette(palette);
    }
    return label;
}

// T has to accept the owner as its constructor argument and offer setObjectName.
template <typename T>
T* dataObject(QObject* owner, const char* name) {
    auto* object = new T(owner);
    object->setObjectName(QLatin1String(name));
    return object;
}

bool isF3(const QKeyEvent& key) {
    return key.key() == Qt::Key_F3;
}

}  // namespace

// The order of the steps matters. buildDataChains attaches the list source to the combo made by
// buildControls, the template takes the pipelines made by buildDataChains, and the handlers are
// connected last, when everything they touch exists.
TF_RMapaRegistroPHV6::TF_RMapaRegistroPHV6(core::TGlobal_Library& library,
                                           lookup::TF_PesquisaGlobal7Report& pesquisa, QWidget* parent)
    : TCF_Print_Form7(parent), Global_Library(library), F_PesquisaGlobal7Report(pesquisa) {
    setObjectName(QStringLiteral("F_RMapaRegistroPHV6"));
    setWindowTitle(QStringLiteral("R10 - Registro de pH em Meias Carcaças"));
    setClientSize(560, 530);
    buildControls();
    buildDataChains();
    // The template gets bare pipeline pointers and hooks that capture this form, so neither may be
    // replaced or destroyed while the template is in use.
    ppRelatorio = std::make_unique<R10Template>(
        R10Pipelines{ppBDEPipeline1.get(), ppBDEPipeline2.get(), ppBDEPipeline3.get(), ppBDEPipeline4.get(),
                     ppBDEPipeline5.get(), ppBDEPipeline6.get(), ppBDEPipeline7.get(), ppBDEPipeline8.get()},
        printHooks());
    connectHandlers();
}

TF_RMapaRegistroPHV6::~TF_RMapaRegistroPHV6() {
    // The base window hides its controls as it goes; no handler of this form may run by then.
    DBLookupComboBoxLinha->disconnect(this);
}

// Places everything by fixed offsets from the bottom of the toolbar. The three list fields are 90
// high and start 100 apart, at 64, 164 and 264. In each row the field ends at x 112 + 150 = 262,
// the button starts at 266 and ends at 289, and the caption starts at 294; widening one means
// moving those to its right.
void TF_RMapaRegistroPHV6::buildControls() {
    constexpr int kLeft = 16;
    constexpr int kField = 112;
    const int top = Panel_ToolBar->height() + 14;

    caption(this, QStringLiteral("Linha Produção"), kLeft, top + 3);
    DBLookupComboBoxLinha = new ui::DBLookupComboBox(this);
    DBLookupComboBoxLinha->setObjectName(QStringLiteral("DBLookupComboBoxLinha"));
    DBLookupComboBoxLinha->setGeometry(kField, top, 330, 21);

    caption(this, QStringLiteral("Data do Abate"), kLeft, top + 35);
    cxDateEditDataAbate = new ui::DateEdit(this);
    cxDateEditDataAbate->setObjectName(QStringLiteral("cxDateEditDataAbate"));
    cxDateEditDataAbate->setGeometry(kField, top + 32, 90, 21);

    caption(this, QStringLiteral("Habilitação"), kLeft, top + 67);
    edtDestinos = filterField(this, "edtDestinos", QRect(kField, top + 64, 150, 90));
    // One icon for the three pick buttons: the style reads it from its resources on every request.
    const QIcon pickIcon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    b_pesquisaDestino = pickButton(this, "b_pesquisaDestino", QPoint(kField + 154, top + 64), pickIcon);
    lblDestinos = captionLabel(this, "lblDestinos", QPoint(kField + 182, top + 68), true);

    caption(this, QStringLiteral("Lote"), kLeft, top + 167);
    edtLote = filterField(this, "edtLote", QRect(kField, top + 164, 150, 90));
    btnLote = pickButton(this, "btnLote", QPoint(kField + 154, top + 164), pickIcon);
    txtLote = captionLabel(this, "txtLote", QPoint(kField + 182, top + 168), false);

    caption(this, QString::fromUtf8("Câmara"), kLeft, top + 267);
    edtCamara = filterField(this, "edtCamara", QRect(kField, top + 264, 150, 90));
    btnCamara = pickButton(this, "btnCamara", QPoint(kField + 154, top + 264), pickIcon);
    txtCamara = captionLabel(this, "txtCamara", QPoint(kField + 182, top + 268), false);

    // The order of the items is part of the query interface: bindReadingFilters sends the item
    // index as SITUACAO, so Conforme is 0, Não Conforme 1 and Todas 2. Reordering them changes
    // what is selected, and FormShow relies on 2 being Todas.
    rgSituacao = new ui::RadioGroup(
        QString::fromUtf8("Situação"),
        {QStringLiteral("Conforme"), QString::fromUtf8("Não Conforme"), QStringLiteral("Todas")}, 3, true,
        this);
    rgSituacao->setObjectName(QStringLiteral("rgSituacao"));
    rgSituacao->setGeometry(kLeft, top + 366, 528, 44);

    caption(this, QStringLiteral("Assinatura"), kLeft, top + 428);
    rgAssinatura = new ui::RadioGroup(
        QString(), {QStringLiteral("Supervisor de Qualidade"), QString::fromUtf8("Responsável do Setor")}, 2,
        false, this);
    rgAssinatura->setObjectName(QStringLiteral("rgAssinatura"));
    rgAssinatura->setGeometry(kField - 6, top + 420, 432, 30);
    // Set once at construction. FormShow does not touch this group, so the chosen signature
    // outlives hiding and showing the form, unlike the date and the situation.
    rgAssinatura->setItemIndex(0);

    // Each call places the second widget right after the first, so the pairs must be listed as an
    // unbroken chain.
    setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
    setTabOrder(cxDateEditDataAbate, edtDestinos);
    setTabOrder(edtDestinos, edtLote);
    setTabOrder(edtLote, edtCamara);
    setTabOrder(edtCamara, rgSituacao);
    setTabOrder(rgSituacao, rgAssinatura);
}

// Wires the data access objects without opening one of them; the line list is opened in FormShow,
// the master and the readings during a run.
void TF_RMapaRegistroPHV6::buildDataChains() {
    data::Connection& connection = Global_Library.DBXConnection;
    // Builds one query, provider and client data set, linked in that order, and stores them
    // through the three reference parameters, which are the form's member pointers. Until a chain
    // call has run, its members must not be used.
    const auto chain = [&](const char* queryName, const char* providerName, const char* dataSetName,
                           std::string_view statement, data::Query*& query, data::DataSetProvider*& provider,
                           data::ClientDataSet*& dataSet) {
        query = dataObject<data::Query>(this, queryName);
        query->setConnection(&connection);
        query->setText(core::statementText(statement));
        provider = dataObject<data::DataSetProvider>(this, providerName);
        provider->setDataSet(query);
        dataSet = dataObject<data::ClientDataSet>(this, dataSetName);
        dataSet->setProvider(provider);
    };
    chain("Q_LinhaProducao", "dsp_LinhaProducao", "cds_LinhaProducao", sql::Q_LinhaProducao, Q_LinhaProducao,
          dsp_LinhaProducao, cds_LinhaProducao);
    chain("Q_Relatorio", "dsp_Relatorio", "cds_Relatorio", sql::Q_Relatorio, Q_Relatorio, dsp_Relatorio,
          cds_Relatorio);
    chain("Q_RelatorioItem", "dsp_RelatorioItem", "cds_RelatorioItem", sql::Q_RelatorioItem, Q_RelatorioItem,
          dsp_RelatorioItem, cds_RelatorioItem);
    chain("Q_Lotes", "Dsp_Lotes", "cds_lotes", sql::Q_Lotes, Q_Lotes, Dsp_Lotes, cds_lotes);
    chain("Q_Total", "dsp_Total", "CDS_Total", sql::Q_Total, Q_Total, dsp_Total, CDS_Total);
    chain("Q_Legenda", "DSP_Legenda", "CDS_Legenda", sql::Q_Legenda, Q_Legenda, DSP_Legenda, CDS_Legenda);
    chain("qLegendaAnomalias", "dspLegendaAnomalias", "cdsLegendaAnomalias", sql::qLegendaAnomalias,
          qLegendaAnomalias, dspLegendaAnomalias, cdsLegendaAnomalias);
    // This query stands alone: it gets no provider or client data set, so its rows have to be read
    // from the query itself.
    Q_Anomalias = dataObject<data::Query>(this, "Q_Anomalias");
    Q_Anomalias->setConnection(&connection);
    Q_Anomalias->setText(core::statementText(sql::Q_Anomalias));
    // The two general data sets get no query and no provider here, although pipelines 7 and 8 read
    // them. Their rows therefore have to be put in by other means before the report reaches those
    // parts.
    CDS_TotalGeral = dataObject<data::ClientDataSet>(this, "CDS_TotalGeral");
    CDS_LegendaGeral = dataObject<data::ClientDataSet>(this, "CDS_LegendaGeral");

    // The first field is the key that keyValue returns and bindDayFilters sends as
    // ID_LINHA_PRODUCAO; the second is the text shown.
    DBLookupComboBoxLinha->setListSource(cds_LinhaProducao, QStringLiteral("ID_LINHA_PRODUCAO"),
                                         QStringLiteral("DESCRICAO"));

    // Each pipeline is bound to a data set by reference, so the chains above must come first. The
    // numbers must agree with the roles listed in R10Pipelines: all eight have the same type, so
    // swapping two of them still compiles but prints the wrong rows in a band.
    ppBDEPipeline1 =
        std::make_unique<report::DataSetPipeline>(QStringLiteral("ppBDEPipeline1"), *cds_Relatorio);
    ppBDEPipeline2 =
        std::make_unique<report::DataSetPipeline>(QStringLiteral("ppBDEPipeline2"), *cds_RelatorioItem);
    ppBDEPipeline3 = std::make_unique<report::DataSetPipeline>(QStringLiteral("ppBDEPipeline3"), *CDS_Total);
    ppBDEPipeline4 =
        std::make_unique<report::DataSetPipeline>(QStringLiteral("ppBDEPipeline4"), *CDS_Legenda);
    ppBDEPipeline5 = std::make_unique<report::DataSetPipeline>(QStringLiteral("ppBDEPipeline5"), *cds_lotes);
    ppBDEPipeline6 =
        std::make_unique<report::DataSetPipeline>(QStringLiteral("ppBDEPipeline6"), *cdsLegendaAnomalias);
    ppBDEPipeline7 =
        std::make_unique<report::DataSetPipeline>(QStringLiteral("ppBDEPipeline7"), *CDS_TotalGeral);
    ppBDEPipeline8 =
        std::make_unique<report::DataSetPipeline>(QStringLiteral("ppBDEPipeline8"), *CDS_LegendaGeral);
}

// Every hook forwards to the form's method of the same name. A hook left out here stays empty and
// its routine is silently not run.
R10Hooks TF_RMapaRegistroPHV6::printHooks() {
    R10Hooks hooks;
    hooks.ppRelatorioBeforePrint = [this] { ppRelatorioBeforePrint(); };
    hooks.ppHeaderBand1BeforePrint = [this] { ppHeaderBand1BeforePrint(); };
    hooks.ppGroupHeaderBand1BeforePrint = [this] { ppGroupHeaderBand1BeforePrint(); };
    hooks.ppDetailBand5BeforePrint = [this] { ppDetailBand5BeforePrint(); };
    hooks.ppSummaryBand5BeforePrint = [this] { ppSummaryBand5BeforePrint(); };
    hooks.ppDBText1Print = [this] { ppDBText1Print(); };
    hooks.ppSummaryBand2BeforePrint = [this] { ppSummaryBand2BeforePrint(); };
    hooks.ppDBText13Print = [this] { ppDBText13Print(); };
    hooks.ppFooterBand1BeforePrint = [this] { ppFooterBand1BeforePrint(); };
    hooks.ppSummaryBand1BeforePrint = [this] { ppSummaryBand1BeforePrint(); };
    hooks.ppTitleBand4BeforePrint = [this] { ppTitleBand4BeforePrint(); };
    hooks.ppSummaryBand4BeforePrint = [this] { ppSummaryBand4BeforePrint(); };
    hooks.ppTitleBand5BeforePrint = [this] { ppTitleBand5BeforePrint(); };
    return hooks;
}

// The combo reacts when its list closes, not on each change of row, so the emission date setting
// is read once per choice.
void TF_RMapaRegistroPHV6::connectHandlers() {
    ui::connectGuarded(DBLookupComboBoxLinha, &ui::DBLookupComboBox::closeUp, this,
                       [this] { DBLookupComboBoxLinhaCloseUp(); });
    ui::connectGuarded(b_pesquisaDestino, &QToolButton::clicked, this, [this] { b_pesquisaDestinoClick(); });
    ui::connectGuarded(btnLote, &QToolButton::clicked, this, [this] { btnLoteClick(); });
    ui::connectGuarded(btnCamara, &QToolButton::clicked, this, [this] { btnCamaraClick(); });
    // The fields have no exit signal of their own connected here; the event filter is how the form
    // learns that one of them lost the focus.
    for (QPlainTextEdit* field : {edtDestinos, edtLote, edtCamara})
        field->installEventFilter(this);
}

// A spontaneous show event comes from the window system, for instance when a minimised window is
// restored. FormShow is skipped then, because it would reset the date, the line and the situation
// the user had chosen.
void TF_RMapaRegistroPHV6::showEvent(QShowEvent* event) {
    TCF_Print_Form7::showEvent(event);
    if (!event->spontaneous())
        ui::runGuarded(this, [this] { FormShow(); });
}

// Opens the pick dialog of the field that has the focus. Returning true marks the key as handled
// and keeps it from the base form; other keys and senders go on to it.
bool TF_RMapaRegistroPHV6::FormKeyPress(QWidget* sender, const QKeyEvent& key) {
    if (isF3(key) && sender == edtDestinos) {
        ui::runGuarded(this, [this] { b_pesquisaDestino->click(); });
        return true;
    }
    if (isF3(key) && sender == edtLote) {
        ui::runGuarded(this, [this] { btnLoteClick(); });
        return true;
    }
    return TCF_Print_Form7::FormKeyPress(sender, key);
}

// ---- Filters ----------------------------------------------------------------------------------------------

void TF_RMapaRegistroPHV6::FormShow() {
    cxDateEditDataAbate->setDate(QDate::currentDate());
    cds_LinhaProducao->open();
    // Read right after opening, while the list stands on its first row, so that row becomes the
    // preselected line. A null key becomes 0.0.
    const QVariant primeira = cds_LinhaProducao->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value();
    DBLookupComboBoxLinha->setKeyValue(primeira.isNull() ? 0.0 : primeira.toDouble());
    rgSituacao->setItemIndex(2);
    // Comes after the list is opened, since the company code is taken from the list's current row.
    leDataEmissao();
}

void TF_RMapaRegistroPHV6::DBLookupComboBoxLinhaCloseUp() {
    leDataEmissao();
}

// Sets ImprimiDataEmissao from the company's setting. It is true just when the first field of the
// first row equals 1; no row, a null or another number such as 0 gives false.
void TF_RMapaRegistroPHV6::leDataEmissao() {
    data::Query consulta;
    consulta.setConnection(&Global_Library.DBXConnection);
    consulta.setText(core::statementText(sql::Q_DataEmissao));
    // The company comes from the current row of the line list, not from the combo's key, so the
    // two must stand on the same line. An inactive list or a null code binds a null parameter.
    const QVariant empresa = cds_LinhaProducao->isActive()
                                 ? cds_LinhaProducao->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
                                 : QVariant();
    consulta.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(empresa.isNull() ? QVariant() : QVariant(empresa.toDouble()));
    consulta.open();
    ImprimiDataEmissao =
        !consulta.isEmpty() && !consulta.field(0).isNull() && consulta.field(0).asFloat() == 1.0;
}

// Needs cds_Relatorio open and on a data row, because the subject takes the line's description
// from it. That is why prepareRun calls it after abreItensRelatorio has moved the cursor back to
// the first row.
void TF_RMapaRegistroPHV6::propriedadesDoDocumento() {
    data::Query consulta;
    consulta.setConnection(&Global_Library.DBXConnection);
    consulta.setText(core::statementText(sql::Q_Empresa));
    const QString empresa = empresaDaLinha();
    consulta.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(empresa.isEmpty() ? QVariant() : QVariant(empresa.toDouble()));
    consulta.open();
    report::DocumentProperties& propriedades = ppRelatorio->ppRelatorio().properties;
    // The template outlives a run, so the author is assigned even when the company has no row;
    // otherwise the previous run's name would stay in the document.
    propriedades.author = consulta.isEmpty() ? QString() : consulta.field(0).asString();
    // Passing both values in one arg call replaces the two markers in a single pass, so a percent
    // sign followed by a digit inside the description is not taken for a marker.
    propriedades.subject = QStringLiteral("Linha Produção: %1 - Data do Abate: %2")
                               .arg(cds_Relatorio->fieldByName(QStringLiteral("DESCRICAO_LINHA")).asString(),
                                    cxDateEditDataAbate->date().toString(QStringLiteral("dd/MM/yyyy")));
}

// Gives an empty string while the line list is closed. The callers pass it on as it is to the pick
// statements or turn it into a null parameter.
QString TF_RMapaRegistroPHV6::empresaDaLinha() const {
    return cds_LinhaProducao->isActive()
               ? cds_LinhaProducao->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString()
               : QString();
}

void TF_RMapaRegistroPHV6::stageLines(const QPlainTextEdit& field, int chave, bool asInteger,
                                      const std::function<void(const QString&)>& onStaged) {
    data::Connection& connection = Global_Library.DBXConnection;
    core::LimpaClausulaIn(connection, chave);
    for (const QString& line : fieldLines(field.toPlainText())) {
        // Trimming is used for the blank test alone: the line is staged, and passed to onStaged,
        // with its spaces as typed.
        if (trimBlanks(line).isEmpty())
            continue;
        core::InsereClausulaIn(connection, chave, asInteger ? QVariant(toInteger(line)) : QVariant(line));
        if (onStaged)
            onStaged(line);
    }
}

// Appends the chosen entries to those already in the field: 10 and 12 with 15 picked become three
// lines. Duplicates are not removed. The dialog is shared by the three fields, so both parameters
// are set before each opening.
void TF_RMapaRegistroPHV6::pick(QPlainTextEdit& field, const QString& statement) {
    F_PesquisaGlobal7Report.parametrosPesquisa.Sql = statement;
    F_PesquisaGlobal7Report.parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> escolhidos = F_PesquisaGlobal7Report.Open();
    // No value means the dialog gave no selection, and the field, its caption and the focus stay
    // as they were.
    if (!escolhidos)
        return;
    QStringList lines = fieldLines(field.toPlainText());
    lines += *escolhidos;
    field.setPlainText(lines.join(QLatin1Char('\n')));
    field.setFocus();
    // The caption is otherwise refreshed when the field loses the focus, but the focus has just
    // been put into it, so the exit routine is called directly. A field that is neither of the
    // first two is taken to be the chamber field; a fourth one would need its own branch.
    if (&field == edtDestinos)
        edtDestinosExit();
    else if (&field == edtLote)
        edtLoteExit();
    else
        edtCamaraExit();
}

void TF_RMapaRegistroPHV6::b_pesquisaDestinoClick() {
    // Entries here are staged as text, while lots and chambers are converted to integers. The
    // choice must match stageFilter's, since picker and run share this key.
    stageLines(*edtDestinos, kChaveProcedencia, false);
    pick(*edtDestinos, core::statementText(sql::PesquisaDestino));
}

void TF_RMapaRegistroPHV6::btnLoteClick() {
    const QDate dataAbate = cxDateEditDataAbate->date();
    // A null date and the day count's zero day both mean that no date was entered. The check comes
    // before staging, so a refused click changes nothing in the database.
    if (dataAbate.isNull() || dataAbate <= QDate(1899, 12, 30)) {
        ui::showMessage(this, ui::MessageKind::Warning,
                        QString::fromUtf8("Atenção! Informe a Data do Abate antes de informar o Lote. "));
        return;
    }
    stageLines(*edtLote, kChaveLote, true);
    pick(*edtLote, QString::fromStdString(lotPickStatement(empresaDaLinha().toStdString(),
                                                           cxDateEditDataAbate->text().toStdString())));
}

void TF_RMapaRegistroPHV6::btnCamaraClick() {
    stageLines(*edtCamara, kChaveCamaraPesquisa, true);
    // An empty date edit is day zero of the day count, which no opening has.
    const QDate dataAbate = cxDateEditDataAbate->date();
    // Unlike the lot search, a missing date does not stop this one. The text has a fixed format
    // whatever the edit displays, so an empty edit yields 30/12/1899.
    const QString dataTexto =
        (dataAbate.isNull() ? QDate(1899, 12, 30) : dataAbate).toString(QStringLiteral("dd/MM/yyyy"));
    pick(*edtCamara, QString::fromStdString(
                         chamberPickStatement(empresaDaLinha().toStdString(), dataTexto.toStdString())));
}

// The caption shows just while the field is blank; with an entry in it the label is emptied, not
// hidden.
void TF_RMapaRegistroPHV6::updateCaption(const QPlainTextEdit& field, QLabel& label, const QString& none) {
    label.setText(trimBlanks(field.toPlainText()).isEmpty() ? none : QString());
}

void TF_RMapaRegistroPHV6::edtDestinosExit() {
    updateCaption(*edtDestinos, *lblDestinos, kTodas);
}

void TF_RMapaRegistroPHV6::edtLoteExit() {
    updateCaption(*edtLote, *txtLote, kTodos);
}

void TF_RMapaRegistroPHV6::edtCamaraExit() {
    updateCaption(*edtCamara, *txtCamara, kTodas);
}

// The focus event is observed, not consumed: it goes on to the base form whatever happened here,
// so the field still does its own focus handling.
bool TF_RMapaRegistroPHV6::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtDestinos)
            ui::runGuarded(this, [this] { edtDestinosExit(); });
        else if (watched == edtLote)
            ui::runGuarded(this, [this] { edtLoteExit(); });
        else if (watched == edtCamara)
            ui::runGuarded(this, [this] { edtCamaraExit(); });
    }
    return TCF_Print_Form7::eventFilter(watched, event);
}

void TF_RMapaRegistroPHV6::stageFilter(const QPlainTextEdit& field, int chave, bool asInteger, qint16& flag,
                                       QString& list) {
    flag = 0;
    list.clear();
    stageLines(field, chave, asInteger, [&flag, &list](const QString& line) {
        flag = 1;
        // A staged line is never blank, so the list is blank just before the first entry, and that
        // one gets no comma in front.
        if (!trimBlanks(list).isEmpty())
            list += QStringLiteral(", ");
        list += line;
    });
    if (trimBlanks(list).isEmpty())
        list = kTodas;
}

// This and the next two routines set the flags that the bind functions read, so they must run
// before a query is bound.
void TF_RMapaRegistroPHV6::preparaFiltroCamara() {
    stageFilter(*edtCamara, kChaveCamara, true, filtrarCamara, listaCamaraFiltro);
}

void TF_RMapaRegistroPHV6::preparaFiltroLote() {
    stageFilter(*edtLote, kChaveLote, true, filtrarLote, listaLoteFiltro);
}

void TF_RMapaRegistroPHV6::preparaFiltroProcedencia() {
    stageFilter(*edtDestinos, kChaveProcedencia, false, filtrarProcedencia, listaProcedenciaFiltro);
}

// ---- The report run ---------------------------------------------------------------------------------------

void TF_RMapaRegistroPHV6::B_VisualizaClick(QObject* sender) {
    TCF_Print_Form7::B_VisualizaClick(sender);
    // A false result means the user has already been told that nothing was found, so no second
    // message is needed.
    if (prepareRun())
        showPreview();
}

void TF_RMapaRegistroPHV6::B_ImprimeClick(QObject* sender) {
    TCF_Print_Form7::B_ImprimeClick(sender);
    if (prepareRun())
        printReport();
}

TF_RMapaRegistroPHV6::RunOutcome TF_RMapaRegistroPHV6::writeReport(const ReportFile& file) {
    // Checked before prepareRun, so that an unsupported path fails without touching the staged
    // filters or running a query. The suffix is what follows the last dot, in lower case:
    // "mapa.PDF" passes as pdf, and a path without a suffix is refused.
    const QString extension = QFileInfo(file.path).suffix().toLower();
    if (extension != u"pdf" && extension != u"png" && extension != u"raf")
        throw report::ReportError(QStringLiteral("'%1': o relatório é gravado em arquivos .pdf, .png ou .raf")
                                      .arg(file.path)
                                      .toStdString());
    if (!prepareRun())
        return RunOutcome::NothingFound;
    const report::Document document = generate(file.onPageCompleted);
    if (extension == u"pdf") {
        report::FileOutput::writePdf(document, file.path);
    } else if (extension == u"raf") {
        report::ReportArchive::write(document, file.path);
    } else {
        // Only png can get here, given the check at the top; a new format needs both a place in
        // that check and its own branch. The resolution matters to this format alone.
        report::FileOutput::writePngPages(document, file.dotsPerInch, file.path);
    }
    return RunOutcome::Written;
}

// Shared first half of preview, print and file output. It returns false, after a message, when no
// opening matches; the readings are then left as the previous run had them, so the caller must not
// generate.
bool TF_RMapaRegistroPHV6::prepareRun() {
    preparaFiltroCamara();
    preparaFiltroLote();
    preparaFiltroProcedencia();

    // Closed before binding so that the next open fetches rows with the new values.
    cds_Relatorio->close();
    bindDayFilters(*Q_Relatorio);
    cds_Relatorio->open();

    if (cds_Relatorio->isEmpty()) {
        ui::showMessage(this, ui::MessageKind::Information,
                        QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
        return false;
    }
    abreItensRelatorio();
    propriedadesDoDocumento();
    return true;
}

// Loads the readings of all openings found with one statement and lets the master link show those
// of the current opening. It expects at least one master row, which prepareRun has checked;
// without one the statement would get empty lists.
void TF_RMapaRegistroPHV6::abreItensRelatorio() {
    QStringList aberturas;
    QStringList camaras;
    const data::Field abertura = cds_Relatorio->fieldByName(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"));
    const data::Field camara = cds_Relatorio->fieldByName(QStringLiteral("ID_CAMARA"));
    // Walks the master from the row it stands on, which is the first one just after opening.
    // Openings 41 and 42 of chamber 3 give "41,42" and "3,3"; repeated chambers are kept.
    for (; !cds_Relatorio->eof(); cds_Relatorio->next()) {
        aberturas << QString::number(abertura.asInteger());
        camaras << QString::number(camara.asInteger());
    }
    // The loop ends past the last row. Both the document properties and the report need the cursor
    // back on the first opening.
    cds_Relatorio->first();

    cds_RelatorioItem->close();
    cds_RelatorioItem->setMasterSource(cds_Relatorio);
    // The link pairs these fields by position with the leading index fields below, so the first
    // two names must stay in the same order in both. SEQUENCIAL and BANDA then sort the readings
    // within an opening.
    cds_RelatorioItem->setMasterFields(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA"));
    cds_RelatorioItem->setIndexFieldNames(
        QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA;SEQUENCIAL;BANDA"));

    // The text is set before the parameters are bound, because paramByName looks them up in the
    // statement the query holds at that moment.
    Q_RelatorioItem->setText(QString::fromStdString(detailStatement(
        aberturas.join(QLatin1Char(',')).toStdString(), camaras.join(QLatin1Char(',')).toStdString())));
    bindReadingFilters(*Q_RelatorioItem);
    cds_RelatorioItem->open();
}

// Used for the master and for the readings, so both are restricted alike. The chamber flag is
// missing on purpose of structure: the readings are already limited by the chamber numbers taken
// from the master rows.
void TF_RMapaRegistroPHV6::bindReadingFilters(data::Query& query) {
    query.paramByName(QStringLiteral("SITUACAO")).setValue(rgSituacao->itemIndex());
    query.paramByName(QStringLiteral("FILTRARPROCEDENCIA")).setValue(int{filtrarProcedencia});
    query.paramByName(QStringLiteral("FILTRARLOTE")).setValue(int{filtrarLote});
}

// Adds the conditions that belong to the master alone. An empty date is bound as null rather than
// as a substitute day.
void TF_RMapaRegistroPHV6::bindDayFilters(data::Query& query) {
    const QDate dataAbate = cxDateEditDataAbate->date();
    query.paramByName(QStringLiteral("ID_LINHA_PRODUCAO"))
        .setValue(DBLookupComboBoxLinha->keyValue().toDouble());
    query.paramByName(QStringLiteral("DATA_ABATE"))
        .setValue(dataAbate.isNull() ? QVariant() : QVariant(dataAbate));
    query.paramByName(QStringLiteral("FILTRARCAMARA")).setValue(int{filtrarCamara});
    bindReadingFilters(query);
}

void TF_RMapaRegistroPHV6::showPreview() {
    // Made for this viewing and released when it ends, however it ends.
    auto preview = std::make_unique<framework::TCF_Preview7>(this);
    // The preview receives the report itself, not a finished document, so the data sets must stay
    // open and unchanged until Execute returns.
    preview->Execute(ppRelatorio->ppRelatorio());
}

void TF_RMapaRegistroPHV6::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ppRelatorio->ppRelatorio().page.documentName);
    QPrintDialog dialog(&printer, this);
    // The dialog comes before the pages are generated, so cancelling costs no report run.
    if (ui::execModal(dialog) != QDialog::Accepted)
        return;
    report::PrinterOutput::print(generate({}), printer);
}

// Builds the whole document page by page from the rows prepareRun opened. The callback, which may
// be empty, gets the number of pages completed so far after each step. The document is taken out
// of the run only once it has finished.
report::Document TF_RMapaRegistroPHV6::generate(const std::function<void(int)>& onPageCompleted) {
    report::Generator generator(framework::reportFormatConventions());
    report::Generation run = generator.start(ppRelatorio->ppRelatorio());
    while (!run.finished()) {
        run.generateNextPage();
        if (onPageCompleted)
            onPageCompleted(run.completedPages());
    }
    return run.takeDocument();
}

}  // namespace r10::ph_record
