/*
 * Lists a caller's rows, lets the user mark them, and turns the confirmed ones into a list of
 * texts. Open prepares the grid and runs the dialog; the show makes the first search, and later
 * searches rebuild the statement from its base, carrying the marks over through checkedRows and
 * restoreChecks. What is shown follows from parametrosPesquisa and from gridColumns, which is
 * derived from it. Two flags, showing and vAtualizandoCheck, keep a search from closing the
 * dialog. The grid stands on gridModel above DataSource1, so row numbers are mapped between grid
 * and data set.
 */
#include "lookup/C_PesquisaGlobal7Report.h"

#include <utility>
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

#include "lookup/LookupError.h"
#include "lookup/SearchGridModel.h"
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

constexpr int kCheckColumnWidth = 41;
constexpr int kFirstDataColumnMinWidth = 50;

// The column that holds the marks: 1 counts as checked when marks are gathered or confirmed.
const QString kSel = QStringLiteral("SEL");

// The selection buttons' glyphs: the platform's own check box in the given state.
QIcon checkGlyph(QWidget& window, QStyle::State state) {
    QPixmap image(16, 16);
    // A new pixmap has undefined content, so it is cleared before the style paints over part of
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionButton option;
    option.initFrom(&window);
    // Leaves one pixel free on each side: 1 + 14 + 1 = 16.
    option.rect = QRect(1, 1, 14, 14);
    option.state = state | QStyle::State_Enabled;
    window.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &window);
    return QIcon(image);
}

// Places the button by hand, as the bar has no layout. At a width of 28 the positions 2, 30 and 58
// stand edge to edge; the height of 27 from -1 reaches one pixel past the 25-pixel bar above and
// below.
QToolButton* selectionButton(QWidget* bar, const char* name, const QString& hint, const QIcon& icon, int x) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setFixedSize(28, 27);
    button->move(x, -1);
    return button;
}

// One of the three rules handed to setChecks, which calls it with a row's present mark and stores
// the answer.
int checked(qint64) {
    return 1;
}
int unchecked(qint64) {
    return 0;
}
// Any mark other than 0 counts as set and becomes 0.
int inverted(qint64 current) {
    return current == 0 ? 1 : 0;
}

}  // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(data::Connection& connection, QWidget* parent)
    : QDialog(parent), searchData(*this, connection), gridModel(new SearchGridModel(this)), controls(*this) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    // Set before buildWindow gives gridModel to the grid. The grid can then be sorted without its
    // row numbers having to match those of the data set.
    gridModel->setSourceModel(searchData.DataSource1);
    buildWindow();
    connectHandlers();
}

TF_PesquisaGlobal7Report::~TF_PesquisaGlobal7Report() = default;

void TF_PesquisaGlobal7Report::buildWindow() {
    QVBoxLayout* window = controls.windowColumn(*this);
    Panel1 = searchPanel(*this, 57);
    auto* panel = new QHBoxLayout(Panel1);
    // The three fields, the case options and the gaps between them fill the designed 526 pixels exactly.
    panel->setContentsMargins(4, 2, 4, 2);
    panel->setSpacing(3);
    auto* fields = new QVBoxLayout;
    fields->setSpacing(2);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(3);
    fieldRow->addWidget(controls.ComboBox1);
    fieldRow->addWidget(controls.ComboBox2);
    fieldRow->addWidget(controls.Word_Search);
    fieldRow->addStretch();
    fields->addLayout(fieldRow);
    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* statusRow = new QHBoxLayout(pnlAtivo);
    statusRow->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    statusRow->addWidget(chkAtivos);
    statusRow->addWidget(chkInativos);
    statusRow->addStretch();
    fields->addWidget(pnlAtivo);
    fields->addStretch();
    panel->addLayout(fields, 1);
    panel->addWidget(controls.caseOptions);
    window->addWidget(Panel1);

    cxGrid1 = controls.grid(*this, "cxGrid1", *gridModel);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The rows keep the statement's order until the user clicks a title.
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's present indicator, which is why the
    // indicator is taken off the columns first.
    cxGrid1->setSortingEnabled(true);
    QPalette colours = cxGrid1->palette();
    colours.setColor(QPalette::Highlight, QColor(10, 36, 106));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1->setPalette(colours);
    window->addWidget(cxGrid1, 1);

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(25);
    b_SelecionarTodos =
        selectionButton(pnlMultiplasSelecao, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"),
                        checkGlyph(*this, QStyle::State_On), 2);
    b_DesmarcarTodos =
        selectionButton(pnlMultiplasSelecao, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"),
                        checkGlyph(*this, QStyle::State_Off), 30);
    b_InverterSelecao =
        selectionButton(pnlMultiplasSelecao, "b_InverterSelecao", QStringLiteral("Inverter Seleção"),
                        checkGlyph(*this, QStyle::State_NoChange), 58);
    window->addWidget(pnlMultiplasSelecao);
    resize(526, 380);
}

void TF_PesquisaGlobal7Report::connectHandlers() {
    using ui::connectGuarded;
    controls.connectHandlers(*this, {.find = [this] { B_LocalizaClick(); },
                                     .ok = [this] { B_OKClick(); },
                                     .cancel = [this] { B_CancelaClick(); },
                                     .textChanged = [this] { Word_SearchChange(); },
                                     .findFromMenu = [this] { PopupMenu2LocalizarClick(); }});
    // toggled also fires when the program changes a box, so FormShow can start searches through
    // these two connections. Both share one handler, as the search reads both boxes anyway.
    connectGuarded(chkAtivos, &QCheckBox::toggled, this, [this] { chkAtivosClick(); });
    connectGuarded(chkInativos, &QCheckBox::toggled, this, [this] { chkAtivosClick(); });
    connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(); });
    connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { b_DesmarcarTodosClick(); });
    connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, [this] { b_InverterSelecaoClick(); });
    connectGuarded(cxGrid1, &QAbstractItemView::doubleClicked, this,
                   [this] { cxGrid1DBTableView1DblClick(); });
    connectGuarded(searchData.cdsMain, &data::DataSet::rowsReset, this, [this] { fitColumns(); });
    connectGuarded(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& current, const QModelIndex&) {
                       // The grid may be sorted, so its row is mapped to the data set's row before
                       // the record moves.
                       if (current.isValid())
                           searchData.cdsMain->moveTo(gridModel->mapToSource(current).row());
                   });
}

// Reads the list while the rows are open, then closes them and resets the parameters, also after
// one of the caught errors. If confirmedList throws one of those, the assignment has not happened
// and the answer stays without a value.
std::optional<QStringList> TF_PesquisaGlobal7Report::Open() {
    std::optional<QStringList> list;
    try {
        prepareGrid();
        if (ui::execModal(*this) == QDialog::Accepted)
            list = confirmedList();
    } catch (const plantdb::DatabaseError&) {
        // By design a failing statement or grid answers nothing, without a message, as a cancel does.
    } catch (const data::DataError&) {
    } catch (const LookupError&) {
    }
    searchData.cdsMain->close();
    // ResultField is not part of these parameters and keeps its value for the next Open.
    LimpaParametros();
    return list;
}

SearchCondition TF_PesquisaGlobal7Report::Predicado(const QString& operador, const QString& valor) const {
    return searchCondition(operador, valor);
}

void TF_PesquisaGlobal7Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal7Report::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs a search and sets the status boxes back, so a window merely restored by the
    // window system must not go through it again.
    if (!event->spontaneous())
        ui::runGuarded(this, [this] { FormShow(); });
}

// Runs the base statement without word search or status condition, so that prepareGrid can take
// the field names from its result.
void TF_PesquisaGlobal7Report::MontaSqlBase() {
    searchData.cdsMain->close();
    searchData.query->setSql(multiSelectionBase(parametrosPesquisa.Sql));
    searchData.cdsMain->open();
}

// The order matters: the status column is settled first, since statusRowShown depends on it, then
// the statement is opened, and then columns, check field and search fields are derived from its
// field names.
void TF_PesquisaGlobal7Report::prepareGrid() {
    const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multiple);
    parametrosPesquisa.nomeCampoAtivo =
        statusColumnName(parametrosPesquisa.Sql, parametrosPesquisa.nomeCampoAtivo);
    pnlAtivo->setVisible(statusRowShown());
    MontaSqlBase();
    controls.B_Localiza->setVisible(true);
    Panel1->setVisible(true);
    controls.findEntry->setEnabled(true);

    const QStringList fields = searchData.fieldNames();
    gridColumns = multiSelectionColumns(fields, parametrosPesquisa.nomeCampoAtivo, multiple);
    searchData.DataSource1->setCheckField(multiple && !fields.isEmpty() ? fields.first() : QString());
    // A position of -1 is passed where there is no such column: no check column in single
    // selection, no status column when the status row is hidden.
    gridModel->setColumns(multiple ? 0 : -1, statusRowShown() ? gridColumns.statusField : -1);
    // Takes away a sort the user chose in an earlier Open of the same dialog.
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The reset signalled during MontaSqlBase came before gridColumns was set for this statement,
    // so the columns are fitted once more here.
    fitColumns();

    controls.offerFields(
        gridColumns.searchable,
        selectedEntry(parametrosPesquisa.DefaultField.toInt(), gridColumns.searchable.size()),
        parametrosPesquisa.DefaultOperator.toInt());
    showCurrentRow();
}

void TF_PesquisaGlobal7Report::fitColumns() {
    const int fields = static_cast<int>(gridColumns.visible.size());
    // Also called on every reset of the rows, when gridColumns may still describe another
    // statement or be empty. A differing field count gives that away, and visible is then not
    // indexed past its end.
    if (!searchData.cdsMain->isActive() || searchData.cdsMain->fieldCount() != fields)
        return;
    for (int i = 0; i < fields; ++i)
        cxGrid1->setColumnHidden(i, !gridColumns.visible[static_cast<std::size_t>(i)]);
    QHeaderView* titles = cxGrid1->horizontalHeader();
    // Sets the mode of the whole header, so the check column's own mode has to come after it.
    titles->setSectionResizeMode(gridColumns.fitToContent ? QHeaderView::Interactive : QHeaderView::Stretch);
    const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
    if (gridColumns.fitToContent) {
        cxGrid1->resizeColumnsToContents();
        const int firstData = multiple ? 1 : 0;
        // A first data column fitted to 32 pixels is widened to 50, while one of 80 stays as it
        // is. With a check column the first data column is section 1.
        if (firstData < fields && cxGrid1->columnWidth(firstData) < kFirstDataColumnMinWidth)
            cxGrid1->setColumnWidth(firstData, kFirstDataColumnMinWidth);
    }
    if (multiple && fields > 0) {
        // Fixed keeps the user from dragging the check column and takes it out of the stretching;
        // the width can still be set from code.
        titles->setSectionResizeMode(0, QHeaderView::Fixed);
        cxGrid1->setColumnWidth(0, kCheckColumnWidth);
    }
}

// An empty list is a possible answer and differs from a cancel: it comes back when several rows
// are listed and none is checked, or when the returned column is NULL in the rows taken.
QStringList TF_PesquisaGlobal7Report::confirmedList() {
    QStringList list;
    const auto add = [&](const QVariant& value, const QString& fieldName) {
        // A NULL has no text to hand back; the other rows still count.
        if (value.isValid())
            list.append(data::textOf(value, fieldName));
    };
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        const data::Field field = searchData.cdsMain->field(ResultField);
        add(field.value(), field.name());
        return list;
    }
    // Steps over SEL at position 0: a ResultField of 0 reads field 1, and 2 reads field 3.
    const data::Field field = searchData.cdsMain->field(ResultField + 1);
    const int sel = searchData.cdsMain->fieldByName(kSel).index();
    searchData.cdsMain->first();
    for (int row = 0; row < searchData.cdsMain->recordCount(); ++row) {
        const bool isChecked = data::integerOf(searchData.cdsMain->value(row, sel), kSel) == 1;
        // With marks 1, 0, 1 the rows 0 and 2 are added. A result of one row is added even with
        // mark 0.
        if (searchData.cdsMain->recordCount() == 1 || isChecked)
            add(searchData.cdsMain->value(row, field.index()), field.name());
    }
    return list;
}

void TF_PesquisaGlobal7Report::FormShow() {
    showing = true;
    // The guard clears the flag even when the search below leaves with QuietAbort, which it does
    // for more than one row.
    const auto shown = qScopeGuard([this] { showing = false; });
    vAtualizandoCheck = false;
    // Checked before the other box is cleared. If the last use left just Inativos on, the reverse
    // order would turn both off for a moment, and the search started by that change would show its
    // message.
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    // The focus is set before the search, because the search may throw and nothing after it would
    // run.
    controls.Word_Search->setFocus();
    controls.Word_Search->selectAll();
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::B_LocalizaClick() {
    if (statusRowShown() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showMessage(this, ui::MessageKind::Information,
                        QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    {
        const ui::HourglassCursor hourglass;
        // Starts from the base, not from the query's present lines; otherwise a further status
        // line would be added with each search.
        QStringList lines = multiSelectionBase(parametrosPesquisa.Sql);
        const SearchLine search = controls.searchLine();
        replaceSearchLine(lines, search.line);
        if (statusRowShown()) {
            lines.append(statusLine(parametrosPesquisa.nomeCampoAtivo, chkAtivos->isChecked(),
                                    chkInativos->isChecked()));
        }
        // The marks live in the rows themselves, so they are gathered before the close and put
        // back after the open.
        KeptChecks kept = checkedRows();
        searchData.cdsMain->close();
        searchData.query->setSql(lines);
        searchData.query->paramByName(searchParameter()).setValue(search.value);
        searchData.cdsMain->open();
        restoreChecks(std::move(kept));
        showCurrentRow();
    }
    // A search started by a status box stops here: it neither accepts the dialog nor throws.
    if (!searchData.cdsMain->isEmpty() && !vAtualizandoCheck)
        confirmSearch();
}

// Called with at least one row. Several rows bring the first one into view, and the QuietAbort
// passes through B_LocalizaClick to its caller, skipping the rest of both.
void TF_PesquisaGlobal7Report::confirmSearch() {
    if (searchData.cdsMain->recordCount() > 1) {
        searchData.cdsMain->first();
        showCurrentRow();
        throw ui::QuietAbort();
    }
    // The show's own search lists the rows; only a search the user starts picks the only row.
    if (!showing)
        B_OKClick();
}

void TF_PesquisaGlobal7Report::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal7Report::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal7Report::Word_SearchChange() {
    controls.B_Localiza->setEnabled(!controls.Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal7Report::chkAtivosClick() {
    vAtualizandoCheck = true;
    // Lowers the flag on a throw as well. When FormShow sets a box, the flag is therefore down
    // again before the show's own search.
    const auto done = qScopeGuard([this] { vAtualizandoCheck = false; });
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick() {
    setChecks(checked);
}

void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick() {
    setChecks(unchecked);
}

void TF_PesquisaGlobal7Report::b_InverterSelecaoClick() {
    setChecks(inverted);
}

// Applies newValue to the rows in the grid and returns to the record that was current before. With
// inverted, marks 1, 0, 0 become 0, 1, 1.
void TF_PesquisaGlobal7Report::setChecks(int (*newValue)(qint64 current)) {
    if (!searchData.cdsMain->isActive() || searchData.cdsMain->isEmpty())
        return;
    const int remembered = searchData.cdsMain->recNo();
    // The rows in the grid's order, taken before the first change: a grid sorted on the check column
    // moves a row as soon as its mark changes.
    std::vector<int> rows;
    for (int i = 0; i < gridModel->rowCount(); ++i)
        rows.push_back(gridModel->mapToSource(gridModel->index(i, 0)).row());
    const data::Field sel = searchData.cdsMain->fieldByName(kSel);
    for (const int row : rows) {
        // sel reads and writes the current record, so the move must precede the edit.
        searchData.cdsMain->moveTo(row);
        searchData.cdsMain->edit();
        sel.setValue(newValue(sel.asInteger()));
        searchData.cdsMain->post();
    }
    searchData.cdsMain->moveTo(remembered);
    showCurrentRow();
}

// Gives an empty set in single selection, while the rows are closed, or when the result has no SEL
// column.
KeptChecks TF_PesquisaGlobal7Report::checkedRows() const {
    KeptChecks kept;
    const data::ClientDataSet& rows = *searchData.cdsMain;
    if (!parametrosPesquisa.utilizaMultiplasSelecao || !rows.isActive())
        return kept;
    const int sel = rows.fieldIndex(kSel);
    if (sel < 0)
        return kept;
    for (int row = 0; row < rows.recordCount(); ++row) {
        // A row is remembered by its other values, because its row number may differ in the next
        // result.
        if (data::integerOf(rows.value(row, sel), kSel) == 1)
            kept.remember(valuesBesideSel(row, sel));
    }
    return kept;
}

void TF_PesquisaGlobal7Report::restoreChecks(KeptChecks kept) {
    data::ClientDataSet& rows = *searchData.cdsMain;
    // With nothing to restore the current record stays where the open left it; otherwise the loop
    // has moved it, and first() ends the work on the first row.
    if (kept.isEmpty() || rows.isEmpty())
        return;
    const data::Field sel = rows.fieldByName(kSel);
    for (int row = 0; row < rows.recordCount(); ++row) {
        // Marks the rows of the new result that match a remembered one. A checked row missing from
        // this result loses its mark, as kept ends with this call and the next search gathers from
        // the rows then present.
        if (kept.take(valuesBesideSel(row, sel.index()))) {
            rows.moveTo(row);
            rows.edit();
            sel.setValue(1);
            rows.post();
        }
    }
    rows.first();
}

// Leaves SEL out, since the mark is what may differ between two results: a row of 1, 10, X with
// SEL first gives 10, X. Field order is kept, so lists from the same statement can be compared.
QVariantList TF_PesquisaGlobal7Report::valuesBesideSel(int row, int sel) const {
    QVariantList values;
    for (int field = 0; field < searchData.cdsMain->fieldCount(); ++field) {
        if (field != sel)
            values.append(searchData.cdsMain->value(row, field));
    }
    return values;
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick() {
    // Without this check a double click could confirm the dialog with no row to return.
    if (!searchData.cdsMain->isActive() || searchData.cdsMain->isEmpty())
        return;
    // The marks set earlier stay, so the answer holds those rows together with the one
    // double-clicked. Single selection needs no mark, as confirmedList reads the current record.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        searchData.cdsMain->edit();
        searchData.cdsMain->fieldByName(kSel).setValue(1);
        searchData.cdsMain->post();
    }
    B_OKClick();
}

void TF_PesquisaGlobal7Report::PopupMenu2LocalizarClick() {
    B_LocalizaClick();
    // Not reached when the search finds several rows and throws, so the focus then stays where it
    // was.
    cxGrid1->setFocus();
}

void TF_PesquisaGlobal7Report::showCurrentRow() {
    if (!searchData.cdsMain->isActive() || searchData.cdsMain->recNo() < 0)
        return;
    // recNo counts in the data set, so it is mapped to the place the row has in the sorted grid.
    const QModelIndex row =
        gridModel->mapFromSource(searchData.DataSource1->index(searchData.cdsMain->recNo(), 0));
    cxGrid1->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// An empty column name means there is no status to filter by: the boxes are hidden, and the search
// adds no status line and does not ask for a box to be checked.
bool TF_PesquisaGlobal7Report::statusRowShown() const {
    return !parametrosPesquisa.nomeCampoAtivo.isEmpty();
}

}  // namespace r10::lookup
