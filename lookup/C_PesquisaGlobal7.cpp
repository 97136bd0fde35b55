/*
 * Runs a caller's statement, shows its rows modally and hands back one value of the row that is
 * current when the dialog is accepted. Open loads the rows and sets up the panel, the show places
 * the focus, and from then on the handlers edit the query's SQL lines and run them again through
 * reopen. Those lines are shared state: a search and a title click start from what the last of
 * them left there. Grid and data set follow each other, since a newly selected row moves the data
 * set and showCurrentRow moves the grid to the data set's record.
 */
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

#include "lookup/SearchColumns.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/QuietAbort.h"

namespace r10::lookup {
TF_PesquisaGlobal7::TF_PesquisaGlobal7(data::Connection& connection, QWidget* parent)
    : QDialog(parent), searchData(*this, connection), controls(*this) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    buildWindow();
    // Comes after buildWindow, because the connections use DBGrid1 and its selection model, which
    // buildWindow sets up.
    connectHandlers();
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() = default;

void TF_PesquisaGlobal7::buildWindow() {
    QVBoxLayout* window = controls.windowColumn(*this);
    Panel1 = searchPanel(*this, 54);
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->setSpacing(2);
    // The client area is 20 pixels narrower than the other dialog's: the case options take the 74 pixels
    // the fields leave rather than 87 (the set minimum lets the column shrink). Their captions fit in that
    // width in the design typeface's stand-in; in the general fallback typeface they would not.
    controls.caseOptions->setMinimumWidth(1);
    panel->addWidget(controls.ComboBox1, 0, Qt::AlignTop);
    panel->addWidget(controls.ComboBox2, 0, Qt::AlignTop);
    panel->addWidget(controls.Word_Search, 0, Qt::AlignTop);
    // With a stretch of 1 against 0 for the fields, the spare width of the row goes to the case
    // options.
    panel->addWidget(controls.caseOptions, 1);
    window->addWidget(Panel1);

    DBGrid1 = controls.grid(*this, "DBGrid1", *searchData.DataSource1);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setShowGrid(true);
    QHeaderView* titles = DBGrid1->horizontalHeader();
    // font() gives a copy, so the change shows up once the bold font is set back on the header.
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    // A header without clickable sections sends no sectionClicked, and the ordering by title would
    // not run.
    titles->setSectionsClickable(true);
    titles->setHighlightSections(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    window->addWidget(DBGrid1, 1);
    resize(506, 360);
}

void TF_PesquisaGlobal7::connectHandlers() {
    using ui::connectGuarded;
    controls.connectHandlers(*this, {.find = [this] { B_LocalizaClick(); },
                                     .ok = [this] { B_OKClick(); },
                                     .cancel = [this] { B_CancelaClick(); },
                                     .textChanged = [this] { Word_SearchChange(); },
                                     .findFromMenu = [this] { PopupMenu2LocalizarClick(); }});
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int column) { DBGrid1TitleClick(column); });
    connectGuarded(searchData.cdsMain, &data::DataSet::rowsReset, this, [this] { cdsMainAfterOpen(); });
    connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& current, const QModelIndex&) {
                       // The current index is invalid when the grid loses its rows, as during a
                       // reopen. The grid shows DataSource1 directly, so its row number is the
                       // data set's own.
                       if (current.isValid())
                           searchData.cdsMain->moveTo(current.row());
                   });
}

QVariant TF_PesquisaGlobal7::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    // Closes the rows on every way out, an exception included. The return value is built before
    // the guard runs, so the field is still read from open rows.
    const auto closeRows = qScopeGuard([this] { searchData.cdsMain->close(); });
    searchData.cdsMain->close();
    searchData.query->setSql(singleSelectionBase(SQL, OrderField));
    searchData.cdsMain->open();
    prepareSearch(DefaultField, DefaultOperator, Style);
    showCurrentRow();
    if (ui::execModal(*this) != QDialog::Accepted)
        return {};
    // Position 3, for example, reads field 2, taken from the record that the last row selection
    // made current.
    return searchData.cdsMain->field(ResultField - 1).value();
}

SearchCondition TF_PesquisaGlobal7::Predicado(const QString& operador, const QString& valor) const {
    return searchCondition(operador, valor);
}

void TF_PesquisaGlobal7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window is
    // restored; it must not take the focus away from where the user left it.
    if (!event->spontaneous())
        ui::runGuarded(this, [this] { FormShow(); });
}

// Must run before the dialog is shown, because FormShow chooses the focus by the Tag set here.
// Without the word search the field lists are left unfilled, as their panel is hidden.
void TF_PesquisaGlobal7::prepareSearch(int DefaultField, int DefaultOperator, pgStyle Style) {
    const bool wordSearch = Style == pgStyle::pgWordSearch;
    controls.B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    controls.findEntry->setEnabled(wordSearch);
    Tag = wordSearch ? 1 : 0;
    if (!wordSearch)
        return;
    const SingleSelectionFields fields = singleSelectionFields(searchData.fieldNames(), DefaultField);
    controls.offerFields(fields.names, fields.selected, DefaultOperator);
}

void TF_PesquisaGlobal7::FormShow() {
    if (Tag == 1) {
        controls.Word_Search->setFocus();
        controls.Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// Ends in one of three ways: no row leaves the dialog open, a single row accepts it at once, and
// several rows put the first one on show and stop with QuietAbort.
void TF_PesquisaGlobal7::B_LocalizaClick() {
    {
        const ui::HourglassCursor hourglass;
        QStringList lines = searchData.query->sql();
        const SearchLine search = controls.searchLine();
        replaceSearchLine(lines, search.line);
        searchData.query->setSql(lines);
        // Set after setSql, so that the value goes to the parameter of the new statement.
        searchData.query->paramByName(searchParameter()).setValue(search.value);
        reopen();
    }
    if (searchData.cdsMain->isEmpty())
        return;
    if (searchData.cdsMain->recordCount() > 1) {
        searchData.cdsMain->first();
        showCurrentRow();
        // The throw also skips what follows in the caller: after a menu search with several rows,
        // PopupMenu2LocalizarClick does not reach its setFocus.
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
    // The text is not trimmed, so a single space is enough to enable the button.
    controls.B_Localiza->setEnabled(!controls.Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal7::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int column) {
    const ui::HourglassCursor hourglass;
    QStringList lines = searchData.query->sql();
    // The clicked column serves as the field index, and the name is read while the rows are still
    // open, before reopen closes them.
    replaceOrderLine(lines, searchData.cdsMain->field(column).name());
    searchData.query->setSql(lines);
    reopen();
}

void TF_PesquisaGlobal7::PopupMenu2LocalizarClick() {
    B_LocalizaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal7::cdsMainAfterOpen() {
    if (!searchData.cdsMain->isActive())
        return;
    // Sets the state both ways, so a column hidden for an earlier result appears again when
    // another field takes its position.
    for (int i = 0; i < searchData.cdsMain->fieldCount(); ++i)
        DBGrid1->setColumnHidden(i, isHiddenColumn(searchData.cdsMain->field(i).name()));
    // The grid makes its columns anew for every result, as wide as their texts, so no text is cut short.
    DBGrid1->resizeColumnsToContents();
}

void TF_PesquisaGlobal7::reopen() {
    searchData.cdsMain->close();
    searchData.cdsMain->open();
    showCurrentRow();
}

void TF_PesquisaGlobal7::showCurrentRow() {
    if (!searchData.cdsMain->isActive() || searchData.cdsMain->recNo() < 0)
        return;
    // Keeps the grid's current column, or takes column 0 when there is none. When this changes the
    // grid's row, the selection handler moves the data set to the record it is already on.
    DBGrid1->setCurrentIndex(searchData.DataSource1->index(
        searchData.cdsMain->recNo(),
        DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0));
}

}  // namespace r10::lookup
