/*
 * Builds the widgets, menus and shortcuts that the lookup dialogs have in common and routes their
 * signals to the handlers a dialog supplies. The constructor creates the controls as children of
 * the dialog, but leaves the search fields unplaced. The dialog then takes its window column, adds
 * its panels and grid, connects its handlers and fills the field list. When a search runs,
 * searchLine() reads the current choices back from the widgets and hands them to the free function
 * that writes the SQL line. No copy of those choices is kept, so the widgets themselves are the
 * state.
 */
#include "lookup/SearchControls.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "lookup/SearchColumns.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Guarded.h"

namespace r10::lookup {
namespace {

// The strip's layout has margins of 2 pixels above and below, so the buttons are made 4 pixels
// lower than this: 33 in a strip of 37.
constexpr int kToolBarHeight = 37;
constexpr int kButtonWidth = 65;

QToolButton* toolBarButton(QWidget* toolBar, const char* name, const QString& caption,
                           QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setIcon(toolBar->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(kButtonWidth, kToolBarHeight - 4);
    // A click leaves the keyboard focus where it was, in the search box or the grid, so Enter
    // keeps its meaning there.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// `column` must already have its layout when this runs. The options exclude one another because
// radio buttons with the same parent are exclusive by default; giving one another parent would
// break that.
QRadioButton* caseOption(QWidget* column, const char* name, const QString& caption) {
    auto* radio = new QRadioButton(caption, column);
    radio->setObjectName(QLatin1String(name));
    radio->setFont(ui::tahomaFont(9, true));
    column->layout()->addWidget(radio);
    return radio;
}

QAction* menuEntry(QMenu* menu, const char* name, const QString& caption,
                   const QList<QKeySequence>& shortcuts) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(shortcuts);
    return action;
}

// Enter, as the menus name it: both Enter keys act, and the keypad's comes first because the menu writes
// the first key's name ("Enter"; the main key's is "Return").
QList<QKeySequence> enterKeys() {
    return {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)};
}

// A grid row's height: one line of the grid's text with a little room.
int rowHeight(const QWidget& grid) {
    return grid.fontMetrics().height() + 6;
}

}  // namespace

SearchControls::SearchControls(QDialog& dialog) {
    auto* strip = new QFrame(&dialog);
    strip->setObjectName(QStringLiteral("toolBar"));
    strip->setFixedHeight(kToolBarHeight);
    // A child widget normally lets its parent's background show through, so the white palette
    // colour takes effect only with this switched on.
    strip->setAutoFillBackground(true);
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(2, 2, 2, 2);
    stripRow->setSpacing(0);
    B_OK = toolBarButton(strip, "B_OK", QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
    B_Cancela = toolBarButton(strip, "B_Cancela", QStringLiteral("&Cancela"), QStyle::SP_DialogCancelButton);
    auto* divider = new QFrame(strip);
    divider->setObjectName(QStringLiteral("toolBarDivider"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    B_Localiza =
        toolBarButton(strip, "B_Localiza", QStringLiteral("&Localizar"), QStyle::SP_FileDialogContentsView);
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // Matches the search box, which starts empty. No method here enables the button again, so the
    // dialog has to do it.
    B_Localiza->setEnabled(false);
    stripRow->addWidget(B_OK);
    stripRow->addWidget(B_Cancela);
    stripRow->addWidget(divider);
    stripRow->addWidget(B_Localiza);
    stripRow->addStretch();
    toolBar = strip;

    ComboBox1 = new QComboBox(&dialog);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(145);
    ComboBox2 = new QComboBox(&dialog);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setFixedWidth(81);
    // The chosen text is later passed unchanged to searchCondition(), which refuses texts outside
    // this list, so the entries must not be translated or reworded here.
    ComboBox2->addItems(searchOperators());
    Word_Search = new QLineEdit(&dialog);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);

    caseOptions = new QWidget(&dialog);
    caseOptions->setObjectName(QStringLiteral("caseOptions"));
    caseOptions->setFixedWidth(87);
    auto* optionColumn = new QVBoxLayout(caseOptions);
    optionColumn->setContentsMargins(0, 0, 0, 0);
    optionColumn->setSpacing(0);
    RadioMaiuscula = caseOption(caseOptions, "RadioMaiuscula", QStringLiteral("&Maiúsculas"));
    RadioMinuscula = caseOption(caseOptions, "RadioMinuscula", QStringLiteral("Mi&núsculas"));
    RadioIdentico = caseOption(caseOptions, "RadioIdentico", QStringLiteral("&Idêntico"));
    // One option is checked from the start; it agrees with the default that searchLine() falls
    // back to.
    RadioMaiuscula->setChecked(true);

    PopupMenu1 = new QMenu(&dialog);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    findEntry = menuEntry(PopupMenu1, "findEntry", QStringLiteral("&Localizar"), {QKeySequence(Qt::Key_F3)});
    PopupMenu1->addSeparator();
    okEntry = menuEntry(PopupMenu1, "okEntry", QStringLiteral("OK"), enterKeys());
    cancelEntry =
        menuEntry(PopupMenu1, "cancelEntry", QStringLiteral("Cancela"), {QKeySequence(Qt::Key_Escape)});
    PopupMenu2 = new QMenu(&dialog);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    ui::useParentFont(*PopupMenu1);
    ui::useParentFont(*PopupMenu2);
    searchBoxFindEntry =
        menuEntry(PopupMenu2, "searchBoxFindEntry", QStringLiteral("Localizar"), enterKeys());

    // F3 runs the search anywhere in the window; Enter confirms from the grid (the dialog adds the "OK"
    // entry to it); Esc is the dialog's own cancel. Enter in the search box is the search box's.
    dialog.addAction(findEntry);
    // With this policy a right click emits the signal below instead of going to the default
    // handling. The point arrives in the dialog's own coordinates, while a menu opens at screen
    // coordinates, hence the mapping.
    dialog.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&dialog, &QWidget::customContextMenuRequested, PopupMenu1,
                     [menu = PopupMenu1, window = &dialog](const QPoint& point) {
                         menu->popup(window->mapToGlobal(point));
                     });
    // Replaces the line edit's standard editing menu with PopupMenu2.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Word_Search, &QWidget::customContextMenuRequested, PopupMenu2,
                     [menu = PopupMenu2, box = Word_Search](const QPoint& point) {
                         menu->popup(box->mapToGlobal(point));
                     });
}

// Call it once for a dialog, since a widget holds a single top-level layout. It should come before
// grid(): child widgets inherit the form font set here, and grid() derives its row height from
// that font.
QVBoxLayout* SearchControls::windowColumn(QDialog& dialog) const {
    dialog.setFont(ui::formFont());
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolBar);
    return column;
}

void SearchControls::connectHandlers(QDialog& dialog, const SearchHandlers& handlers) const {
    using ui::connectGuarded;
    connectGuarded(B_OK, &QToolButton::clicked, &dialog, handlers.ok);
    connectGuarded(B_Cancela, &QToolButton::clicked, &dialog, handlers.cancel);
    connectGuarded(B_Localiza, &QToolButton::clicked, &dialog, handlers.find);
    connectGuarded(Word_Search, &QLineEdit::textChanged, &dialog, handlers.textChanged);
    // Enter and F3 reach `find` with an empty box too, so the handler has to cope with empty text.
    // With "Contendo", for example, the bound value is then "%%".
    connectGuarded(Word_Search, &QLineEdit::returnPressed, &dialog, handlers.find);
    // The menu entries act as their buttons do, also while "&Localizar" is disabled (empty search box).
    connectGuarded(findEntry, &QAction::triggered, &dialog, handlers.find);
    connectGuarded(okEntry, &QAction::triggered, &dialog, handlers.ok);
    connectGuarded(cancelEntry, &QAction::triggered, &dialog, handlers.cancel);
    connectGuarded(searchBoxFindEntry, &QAction::triggered, &dialog, handlers.findFromMenu);
}

// The view does not take ownership of `model`, which therefore has to be kept alive elsewhere for
// as long as the grid uses it.
QTableView* SearchControls::grid(QDialog& dialog, const char* name, QAbstractItemModel& model) const {
    auto* table = new QTableView(&dialog);
    table->setObjectName(QLatin1String(name));
    table->setModel(&model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(rowHeight(*table));
    // By default a shortcut acts in the whole window, and Enter in the search box would then
    // compete with "OK". The widget context limits it to the moments when the grid has the focus.
    okEntry->setShortcutContext(Qt::WidgetShortcut);
    table->addAction(okEntry);
    return table;
}

// Clearing first lets a later call replace the list instead of extending it. The index is set
// after the items because filling an empty combo box selects its first entry. Operator position 3
// gives index 2, "Contendo"; position 0 or 10 gives -1, and searchLine() then throws LookupError
// until an operator is chosen.
void SearchControls::offerFields(const QStringList& fields, int selected, int operatorPosition) const {
    ComboBox1->clear();
    ComboBox1->addItems(fields);
    ComboBox1->setCurrentIndex(selected);
    ComboBox2->setCurrentIndex(selectedEntry(operatorPosition, ComboBox2->count()));
}

SearchLine SearchControls::searchLine() const {
    CaseOption option = CaseOption::Upper;
    if (RadioMinuscula->isChecked())
        option = CaseOption::Lower;
    else if (RadioIdentico->isChecked())
        option = CaseOption::Exact;
    // The full qualification is needed because the member function of the same name hides the free
    // one.
    return ::r10::lookup::searchLine(ComboBox1->currentText(), option, ComboBox2->currentText(),
                                     Word_Search->text());
}

QWidget* searchPanel(QDialog& dialog, int height) {
    auto* panel = new QWidget(&dialog);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(height);
    return panel;
}

}  // namespace r10::lookup
