// The base form: its components and window settings, Enter moving on as Tab (and across a grid's columns),
// and the provider-flag services.
#include "framework/C_Global_Form7.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <array>
#include <functional>

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataError.h"
#include "tests/framework/FormTest.h"
#include "tests/support/RowNames.h"

namespace r10::framework {
namespace {

// Geometry is relative to the parent widget, not to the form: Template_Separator1 at y 2 inside
// ToolBar1 at y 5 lies 7 pixels below the top of the strip.
struct Component {
    const char* name;
    const char* parent;
    QRect geometry;
};

// The form is shown before geometry is read, because Qt can hold back the layout and resizing of
// children until their window is shown.
TEST(GlobalForm7, ComponentsSitWhereTheFormPutsThem) {
    TCF_Global_Form7 form;
    showActive(form);
    const Component components[] = {
        {"Panel_ToolBar", "", {0, 0, 615, 37}},
        {"Panel_TopToolBar", "Panel_ToolBar", {0, 0, 615, 5}},
        {"ToolBar1", "Panel_ToolBar", {0, 5, 615, 30}},
        {"Bevel_Panel", "Panel_ToolBar", {0, 34, 615, 3}},
        {"Template_Separator1", "ToolBar1", {0, 2, 4, 26}},
        {"Panel_Separator_1", "ToolBar1", {4, 2, 1, 26}},
    };
    for (const Component& component : components) {
        SCOPED_TRACE(component.name);
        // findChild() searches all levels below the form, so a nested widget is found by name
        // wherever it sits; that is why the parent is checked separately.
        auto* widget = form.findChild<QWidget*>(QLatin1String(component.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(component.parent));
        EXPECT_EQ(widget->geometry(), component.geometry);
    }
    auto* strip = form.findChild<QWidget*>(QStringLiteral("Panel_ToolBar"));
    QStringList order;
    // children() lists objects in the order they were added, which for widgets is also the
    // stacking order. The whole list is compared, so an extra child, even a layout object, fails
    // the test just as a changed order does.
    for (QObject* child : strip->children()) {
        order.append(child->objectName());
    }
    EXPECT_EQ(order, (QStringList{"Panel_TopToolBar", "ToolBar1", "Bevel_Panel"}));
}

TEST(GlobalForm7, ToolBarStripIsWhiteWithAnEtchedLineAtItsBottom) {
    TCF_Global_Form7 form;
    showActive(form);
    for (const char* name : {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1", "Panel_Separator_1"}) {
        SCOPED_TRACE(name);
        // The search goes by type as well as by name, so each of the four must be a QFrame; a
        // plain QWidget would give null here.
        auto* panel = form.findChild<QFrame*>(QLatin1String(name));
        EXPECT_TRUE(panel->autoFillBackground());
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
    }
    auto* bevel = form.findChild<QWidget*>(QStringLiteral("Bevel_Panel"));
    // grab() renders the widget, so painted pixels are checked rather than settings. The bevel is
    // 3 pixels high and starts at y 34 of the 37-pixel strip: its rows 1 and 2 are the strip's
    // last two, 35 and 36, dark above light. Column 10 is a sample of the line.
    const QImage line = bevel->grab().toImage();
    EXPECT_EQ(line.pixel(10, 1), bevel->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(line.pixel(10, 2), bevel->palette().color(QPalette::Light).rgb());
}

TEST(GlobalForm7, WindowIsAFixedCentredFrameWithThePlaceholderCaption) {
    TCF_Global_Form7 form;
    showActive(form);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("<Inserir um Título>"));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form.size(), QSize(615, 335));
    EXPECT_EQ(form.minimumSize(), QSize(615, 335));
    EXPECT_EQ(form.maximumSize(), QSize(615, 335));
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    // pixelSize() returns -1 for a font whose size was set in points, so the size has to be set in
    // pixels to pass.
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.palette().color(QPalette::WindowText), QColor(Qt::black));
    // frameGeometry() includes title bar and borders, and availableGeometry() leaves out the space
    // of task bars: it is the outer frame that must be centred, within the usable area.
    EXPECT_EQ(form.frameGeometry().center(), form.screen()->availableGeometry().center());
    for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint}) {
        EXPECT_TRUE(form.windowFlags().testFlag(hint)) << hint;
    }
}

// A data-entry form: its controls in tab order, and a default button that Enter must never press.
class EntryForm : public TCF_Global_Form7 {
public:
    EntryForm() {
        setWindowTitle(QStringLiteral("Entrada"));
        edtPrimeiro->setText(QStringLiteral("abc"));
        memo->setPlainText(QStringLiteral("12"));
        cbo->setEditable(true);
        // The first item added to an empty combo box becomes the current one, which gives the "A"
        // that the ComboBox row expects.
        cbo->addItems({QStringLiteral("A"), QStringLiteral("B")});
        // The first control starts below the 37-pixel strip. Steps of 30 with a height of 22 put
        // the tops at 45, 75, 105, 135 and 165 without overlap.
        int top = 45;
        for (QWidget* control : controls()) {
            control->setGeometry(10, top, 200, 22);
            top += 30;
        }
        btnPadrao->setDefault(true);
        // Without a focus policy the button stays out of the Tab chain, so moving on from
        // edtUltimo wraps to edtPrimeiro instead of stopping at the button.
        btnPadrao->setFocusPolicy(Qt::NoFocus);
        btnPadrao->setGeometry(300, 45, 75, 25);
        QObject::connect(btnPadrao, &QPushButton::clicked, [this] { ++defaultClicks; });
    }
    // This order has to match the declaration order below: KeyCase uses the positions as indexes
    // for the starting control and for the expected focus.
    std::array<QWidget*, 5> controls() const { return {edtPrimeiro, memo, chk, cbo, edtUltimo}; }

    // Members are initialised in declaration order, and Qt's default tab order follows the
    // creation of the widgets, so moving one of these lines changes where Enter goes. The form
    // owns them as their parent; the pointers need no delete.
    QLineEdit* edtPrimeiro = new QLineEdit(this);
    QPlainTextEdit* memo = new QPlainTextEdit(this);
    QCheckBox* chk = new QCheckBox(QStringLiteral("Ativo"), this);
    QComboBox* cbo = new QComboBox(this);
    QLineEdit* edtUltimo = new QLineEdit(this);
    QPushButton* btnPadrao = new QPushButton(QStringLiteral("OK"), this);
    int defaultClicks = 0;
};

// Reads a control of EntryForm as text, so that one expected string fits every kind. The combo box
// is the fallback without a null check: a control of another type added to controls() needs its
// own branch here.
QString valueOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        return memo->toPlainText();
    }
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        return check->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    return qobject_cast<QComboBox*>(control)->currentText();
}

struct KeyCase {
    const char* name;
    int control;  // index in EntryForm::controls()
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Also an index in controls(); equal to the starting one when the key must not move the focus.
    int expectedFocus;
    // Value of the control that received the key, not of the one that gets the focus.
    const char* expectedValue;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing row would
// be printed as raw bytes.
void PrintTo(const KeyCase& keyCase, std::ostream* out) {
    *out << keyCase.name;
}

class EnterKey : public testing::TestWithParam<KeyCase> {};

TEST_P(EnterKey, MovesOnLikeTabWithoutReachingTheControl) {
    const KeyCase& keyCase = GetParam();
    EntryForm form;
    showActive(form);
    QWidget* control = form.controls().at(static_cast<std::size_t>(keyCase.control));
    // The default focus reason does not select the line edit's text, and setText() left the caret
    // at its end. So X is appended and gives "abcx"; a Tab focus would select all and X would
    // replace it.
    control->setFocus();
    ASSERT_TRUE(control->hasFocus());

    QTest::keyClick(control, keyCase.key, keyCase.modifiers);

    EXPECT_EQ(QApplication::focusWidget(),
              form.controls().at(static_cast<std::size_t>(keyCase.expectedFocus)));
    EXPECT_EQ(valueOf(control), QString::fromUtf8(keyCase.expectedValue));
    EXPECT_EQ(form.defaultClicks, 0);
    // Matters for the Escape row, since Escape is the key that usually closes a dialog.
    EXPECT_TRUE(form.isVisible());
}

// The memo must keep "12" without a line break, with Shift held too. The last control goes from
// index 4 back to 0. The X, Ctrl+Enter and Escape rows keep the focus at 0, and only X changes the
// text.
INSTANTIATE_TEST_SUITE_P(
    Controls, EnterKey,
    testing::Values(KeyCase{"LineEdit", 0, Qt::Key_Return, Qt::NoModifier, 1, "abc"},
                    KeyCase{"LineEditKeypadEnter", 0, Qt::Key_Enter, Qt::KeypadModifier, 1, "abc"},
                    KeyCase{"Memo", 1, Qt::Key_Return, Qt::NoModifier, 2, "12"},
                    KeyCase{"MemoShiftEnter", 1, Qt::Key_Return, Qt::ShiftModifier, 2, "12"},
                    KeyCase{"CheckBox", 2, Qt::Key_Return, Qt::NoModifier, 3, "unchecked"},
                    KeyCase{"ComboBox", 3, Qt::Key_Return, Qt::NoModifier, 4, "A"},
                    KeyCase{"LastControlWrapsToTheFirst", 4, Qt::Key_Return, Qt::NoModifier, 0, ""},
                    KeyCase{"OtherKeyPassesUntouched", 0, Qt::Key_X, Qt::NoModifier, 0, "abcx"},
                    KeyCase{"CtrlEnterIsNotTheEnterCharacter", 0, Qt::Key_Return, Qt::ControlModifier, 0,
                            "abc"},
                    KeyCase{"EscapeDoesNotCloseTheForm", 0, Qt::Key_Escape, Qt::NoModifier, 0, "abc"}),
    r10::test::RowName());

// A grid of two rows and three columns between two edits, and a default button.
class GridForm : public TCF_Global_Form7 {
public:
    GridForm() {
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                // The model takes ownership of the item. Its text gives row and column, so "1.2"
                // is the last cell of the second row.
                model.setItem(row, column, new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
            }
        }
        // setModel() takes no ownership; the form holds the model as a member.
        grid->setModel(&model);
        edtAntes->setGeometry(10, 45, 100, 22);
        grid->setGeometry(10, 75, 400, 150);
        edtDepois->setGeometry(10, 235, 100, 22);
        btnPadrao->setDefault(true);
        btnPadrao->setFocusPolicy(Qt::NoFocus);
        btnPadrao->setGeometry(420, 45, 75, 25);
        QObject::connect(btnPadrao, &QPushButton::clicked, [this] { ++defaultClicks; });
    }
    QStandardItemModel model;
    QLineEdit* edtAntes = new QLineEdit(this);
    // Created between the two edits, the grid has a neighbour on each side in the tab order, so an
    // Enter treated as a plain Tab would show as a lost focus.
    QTableView* grid = new QTableView(this);
    QLineEdit* edtDepois = new QLineEdit(this);
    QPushButton* btnPadrao = new QPushButton(QStringLiteral("OK"), this);
    int defaultClicks = 0;
};

struct GridCase {
    const char* name;
    int startColumn;   // -1: no current cell
    int hiddenColumn;  // -1: every column shown
    QPoint expected;   // column, row
};

void PrintTo(const GridCase& gridCase, std::ostream* out) {
    *out << gridCase.name;
}

class EnterInGrid : public testing::TestWithParam<GridCase> {};

TEST_P(EnterInGrid, SelectsTheNextColumnOfTheSameRowAndWrapsToTheFirst) {
    const GridCase& gridCase = GetParam();
    GridForm form;
    if (gridCase.hiddenColumn >= 0) {
        form.grid->setColumnHidden(gridCase.hiddenColumn, true);
    }
    showActive(form);
    form.grid->setFocus();
    if (gridCase.startColumn >= 0) {
        // Starts in row 1, so that staying on the row can be told from falling back to row 0.
        form.grid->setCurrentIndex(form.model.index(1, gridCase.startColumn));
    } else {
        // Has to follow setFocus(): a Qt item view that gains the focus without ever having had a
        // current cell picks one itself.
        form.grid->selectionModel()->clearCurrentIndex();
    }

    QTest::keyClick(form.grid, Qt::Key_Return);

    const QModelIndex current = form.grid->currentIndex();
    EXPECT_EQ(QPoint(current.column(), current.row()), gridCase.expected);
    EXPECT_EQ(QApplication::focusWidget(), form.grid);
    EXPECT_EQ(form.defaultClicks, 0);
}

// With column 1 hidden, Enter in column 0 goes to column 2. Without a current cell the result is
// row 0, column 0, the one case that does not end in row 1.
INSTANTIATE_TEST_SUITE_P(Columns, EnterInGrid,
                         testing::Values(GridCase{"FirstToSecond", 0, -1, {1, 1}},
                                         GridCase{"SecondToLast", 1, -1, {2, 1}},
                                         GridCase{"LastWrapsToFirstOnTheSameRow", 2, -1, {0, 1}},
                                         GridCase{"NoCurrentCellSelectsTheFirst", -1, -1, {0, 0}},
                                         GridCase{"HiddenColumnSkipped", 0, 1, {2, 1}}),
                         r10::test::RowName());

TEST(EnterInGrid, CellEditorCommitsAndTheNextColumnIsSelected) {
    GridForm form;
    showActive(form);
    form.grid->setFocus();
    form.grid->setCurrentIndex(form.model.index(0, 2));
    // Opens the delegate's editor, which for a text item is a line edit and takes the focus; hence
    // the lookup through focusWidget().
    form.grid->edit(form.model.index(0, 2));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("novo"));

    // Return goes to the editor, not to the grid. The view may delete a closed editor, so the
    // pointer is not used after this.
    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_EQ(form.model.item(0, 2)->text(), QStringLiteral("novo"));
    // Column 2 is the last one, so the selection wraps to column 0 of row 0.
    EXPECT_EQ(form.grid->currentIndex(), form.model.index(0, 0));
    EXPECT_EQ(QApplication::focusWidget(), form.grid);
    EXPECT_EQ(form.defaultClicks, 0);
}

using data::pfHidden;
using data::pfInKey;
using data::pfInUpdate;
using data::pfInWhere;
using Flags = data::ProviderFlags;

// Four fields; CAMARA starts with pfInWhere and pfHidden, the others with the default.
struct FlagCase {
    const char* name;
    std::function<void(data::DataSet&)> call;
    std::array<Flags, 4> expected;
    // Expected message of the DataError; the text compared with it stays empty when the call
    // throws nothing.
    const char* error;
};

void PrintTo(const FlagCase& flagCase, std::ostream* out) {
    *out << flagCase.name;
}

class ProviderFlagServices : public testing::TestWithParam<FlagCase> {};

TEST_P(ProviderFlagServices, SetTheFlagsOfTheNamedFields) {
    const FlagCase& flagCase = GetParam();
    data::ClientDataSet animals;
    // The object name is the prefix expected in the message for an unknown field.
    animals.setObjectName(QStringLiteral("cds_Animais"));
    for (const char* name : {"ID_ANIMAL", "LOTE", "CAMARA", "SEQUENCIA"}) {
        animals.addFieldDef(QLatin1String(name), data::FieldType::Int32);
    }
    // Turns the field definitions into fields, so flags can be set only after it.
    animals.createDataSet();
    // A starting value unlike the others shows whether a call replaces all flags or only removes
    // pfInWhere.
    animals.fieldByName(QStringLiteral("CAMARA")).setProviderFlags(pfInWhere | pfHidden);

    QString error;
    try {
        // Only DataError is caught; another exception type fails the test. The flags are compared
        // after a throw as well, which shows how far the call got.
        flagCase.call(animals);
    } catch (const data::DataError& e) {
        error = QString::fromUtf8(e.what());
    }

    EXPECT_EQ(error, QString::fromUtf8(flagCase.error));
    for (int field = 0; field < 4; ++field) {
        EXPECT_EQ(animals.field(field).providerFlags(), flagCase.expected.at(static_cast<std::size_t>(field)))
            << animals.field(field).name().toStdString();
    }
}

const Flags kDefault = pfInUpdate | pfInWhere;
// What SetFlagKey gives a named field, whatever flags it had before: CAMARA loses pfHidden when it
// is named.
const Flags kKey = pfInUpdate | pfInWhere | pfInKey;

INSTANTIATE_TEST_SUITE_P(
    Calls, ProviderFlagServices,
    testing::Values(FlagCase{"FieldEachNamed",
                             [](data::DataSet& d) {
                                 // The flags are replaced, not added: CAMARA goes from pfInWhere
                                 // and pfHidden to pfHidden alone.
                                 TCF_Global_Form7::SetFlagField(d, {"LOTE", "CAMARA"}, pfHidden);
                             },
                             {kDefault, pfHidden, pfHidden, kDefault},
                             ""},
                    FlagCase{"FieldNameWithoutRegardToCase",
                             [](data::DataSet& d) { TCF_Global_Form7::SetFlagField(d, {"lote"}, pfInKey); },
                             {kDefault, pfInKey, pfInWhere | pfHidden, kDefault},
                             ""},
                    FlagCase{"FieldUnknownNameStopsThere",
                             [](data::DataSet& d) {
                                 // Names are handled in order and nothing is rolled back: LOTE
                                 // already has its new flags when PESO throws, and SEQUENCIA after
                                 // it is never reached.
                                 TCF_Global_Form7::SetFlagField(d, {"LOTE", "PESO", "SEQUENCIA"}, pfInUpdate);
                             },
                             {kDefault, pfInUpdate, pfInWhere | pfHidden, kDefault},
                             "cds_Animais: field \"PESO\" not found"},
                    FlagCase{"KeyOfSeveralFields",
                             [](data::DataSet& d) {
                                 // Fields not named lose only pfInWhere: LOTE drops from the
                                 // default to pfInUpdate, and CAMARA keeps pfHidden.
                                 TCF_Global_Form7::SetFlagKey(d, {"ID_ANIMAL", "SEQUENCIA"});
                             },
                             {kKey, pfInUpdate, pfHidden, kKey},
                             ""},
                    FlagCase{"KeyTakesExactlyTheKeyFlags",
                             [](data::DataSet& d) { TCF_Global_Form7::SetFlagKey(d, {"CAMARA"}); },
                             {pfInUpdate, pfInUpdate, kKey, pfInUpdate},
                             ""},
                    FlagCase{"KeyNamesCompareExactly",
                             [](data::DataSet& d) {
                                 // Unlike SetFlagField, the key call compares case and ignores
                                 // unknown names without an error. No field matches here, yet the
                                 // list is not empty, so every field still loses pfInWhere; only
                                 // an empty list leaves the flags alone.
                                 TCF_Global_Form7::SetFlagKey(d, {"id_animal", "PESO"});
                             },
                             {pfInUpdate, pfInUpdate, pfHidden, pfInUpdate},
                             ""},
                    FlagCase{"KeyEmptyListChangesNothing",
                             [](data::DataSet& d) { TCF_Global_Form7::SetFlagKey(d, {}); },
                             {kDefault, kDefault, pfInWhere | pfHidden, kDefault},
                             ""}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::framework
