// The preview window on the offscreen platform: its controls, generation on the page field's first focus,
// the zoom list, the context menu's shortcuts, the page buttons and the page field's key table.
#include "framework/U_Preview7.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <variant>

#include "platform/report/template/DBText.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/MemoryPipeline.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/RecordingDialogs.h"
#include "tests/framework/PreviewWindowDriver.h"
#include "tests/support/RowNames.h"

namespace r10::framework {
namespace {

using report::Viewer;
using ZoomSetting = Viewer::ZoomSetting;

// The literals are read as UTF-8, so accented captions such as "Próxima página" compare equal
// whatever the system's code page is.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Three square pages of 300 mm, one master row each with a weight; `runs` counts the runs of the report.
struct ThreePages {
    // The report and the weight field keep the address of `master`, and the lambda keeps `this`,
    // so an object of this type must stay where it was built. The fixture holds it as a member and
    // hands out references.
    ThreePages() {
        report.page.paperMm = QSizeF(300, 300);
        report.masterPipeline = &master;
        // The limit of one row, not the paper's height, gives the page count: a band of 20 mm
        // would fit many times on 300 mm, yet three rows give three pages.
        report.maxDetailRowsPerPage = 1;
        report.beforePrint = [this] { ++runs; };
        report::Band& detail = report.addBand(report::BandKind::Detail, s("detail"), 20);
        report::Label& title = detail.add<report::Label>(s("title"));
        title.caption = s("Leituras");
        title.geometry = QRectF(0, 0, 60, 8);
        report::DBText& weight = detail.add<report::DBText>(s("weight"));
        weight.pipeline = &master;
        weight.field = s("PESO");
        // The format asks for a thousands separator and two decimals, but which characters are
        // drawn comes from the process's format settings: 1234.5 becomes "1.234,50" under the
        // fixture's settings.
        weight.displayFormat = s("#,0.00");
        weight.geometry = QRectF(0, 10, 60, 8);
    }

    // Declared before `report`, which points to it, so it is destroyed after it. The first weight
    // is over a thousand and has a fraction, so its text shows both separators.
    report::MemoryPipeline master{s("master"), {s("N"), s("PESO")}, {{1, 1234.5}, {2, 0.25}, {3, 7.0}}};
    report::Report report{s("three")};
    int runs = 0;
};

// A test calls execute() first, which leaves the window shown and the report still being
// generated, and then runToEnd() before it relies on the page count or moves between pages.
class PreviewTest : public testing::Test {
protected:
    void execute() { test::showPreview(dialogs, preview, pages.report); }
    void runToEnd() { test::runToEnd(*viewer()); }
    template <class T>
    T* control(const char* name) {
        return test::controlOf<T>(preview, name);
    }

    Viewer* viewer() { return control<Viewer>("ppViewer1"); }
    TNumEdit* pageField() { return control<TNumEdit>("NumEdit1"); }
    QComboBox* zoomList() { return control<QComboBox>("AdrockComboBox1"); }

    // Stands for a user's choice in the list. The index is a position in the list, so 1 is the
    // whole page and 8 is 150%.
    void chooseZoom(int index) {
        zoomList()->setCurrentIndex(index);
        // Qt emits activated() for a choice made by the user, not for setCurrentIndex(), so the
        // signal is sent by hand; without it the window's zoom handler would not run.
        emit zoomList()->activated(index);
    }

    // The members are built in this order and destroyed in reverse: the separators are in force
    // before the report and the window exist, and the window goes first, while the report and the
    // dialog service it was given are still alive.
    ui::ScopedFormatSettings brazil{ui::FormatSettings{s("dd/mm/yyyy"), QLatin1Char(','), QLatin1Char('.')}};
    ui::RecordingDialogs dialogs;
    ThreePages pages;
    TCF_Preview7 preview;
};

TEST_F(PreviewTest, ControlsCarryTheirCaptionsAndHints) {
    EXPECT_EQ(preview.windowTitle(), s("Visualização"));
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } controls[] = {
        {"B_Sair", "&Sair", "Fechar a janela"},  {"B_Imprime", "&Imprime", "Imprimir o relatório"},
        {"SpeedButton3", "", "Primeira página"}, {"SpeedButton4", "", "Página anterior"},
        {"SpeedButton5", "", "Próxima página"},  {"SpeedButton6", "", "Última página"},
    };
    for (const auto& expected : controls) {
        auto* button = control<QToolButton>(expected.name);
        EXPECT_EQ(button->text(), s(expected.caption)) << expected.name;
        EXPECT_EQ(button->toolTip(), s(expected.hint)) << expected.name;
        // A button that takes no focus leaves it where it was, so a click on a page button does
        // not pull the keyboard away from the page field.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << expected.name;
    }
    EXPECT_TRUE(control<QToolButton>("B_Imprime")->font().bold());
    EXPECT_EQ(control<QLabel>("Label1")->text(), s("Paginação"));
    EXPECT_EQ(control<QLabel>("Label2")->text(), s("Zoom"));
    EXPECT_EQ(control<QLabel>("L_Status")->text(), s("..."));
    EXPECT_TRUE(control<QLabel>("L_Status")->font().bold());

    EXPECT_EQ(pageField()->toolTip(), s("Ir para a página ..."));
    EXPECT_EQ(pageField()->decimals(), 0);
    EXPECT_EQ(pageField()->alignment(), NumEditAlignment::Center);
    EXPECT_TRUE(pageField()->showSeparator());
    EXPECT_TRUE(pageField()->font().bold());
    EXPECT_EQ(pageField()->value(), 1);

    EXPECT_EQ(zoomList()->toolTip(), s("Zoom"));
    EXPECT_FALSE(zoomList()->isEditable());
    QStringList items;
    for (int i = 0; i < zoomList()->count(); ++i) {
        items.append(zoomList()->itemText(i));
    }
    // The order matters as much as the texts: the zoom tests choose items by their position in
    // this list.
    EXPECT_EQ(items, (QStringList{s("Largura da Página"), s("Página Inteira"), s("Tamanho Normal"), s("10%"),
                                  s("25%"), s("50%"), s("75%"), s("100%"), s("150%")}));

    QStringList menu;
    // Separators become "-", so one list checks the texts, the shortcuts and the grouping
    // together. toString() gives the portable form by default, so "Ctrl+P" reads the same on each
    // platform.
    for (const QAction* action : control<QMenu>("PopupMenu1")->actions()) {
        menu.append(action->isSeparator() ? s("-") : action->text() + s(" ") + action->shortcut().toString());
    }
    EXPECT_EQ(menu, (QStringList{s("Imprime Ctrl+P"), s("-"), s("Ir para página ... Ctrl+G"),
                                 s("Zoom Ctrl+Z"), s("-"), s("Localizar Ctrl+F"), s("Localizar próxima F3"),
                                 s("Localizar anterior Shift+F3"), s("-"), s("Sair Esc")}));
}

// The context menu draws in the window's own typeface and size, not in the application's.
TEST_F(PreviewTest, ContextMenuDrawsInTheWindowsFont) {
    execute();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(200, 200),
                            preview.mapToGlobal(QPoint(200, 200)));
    // sendEvent() delivers the event before it returns, so the menu can be checked on the next
    // lines without running the event loop.
    QCoreApplication::sendEvent(&preview, &click);
    auto* menu = control<QMenu>("PopupMenu1");
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->font(), preview.font());
    // QFontInfo tells which family is really drawn; the font compared above holds just the one
    // requested, which could be replaced by another if it were not installed.
    EXPECT_EQ(QFontInfo(menu->font()).family(), s("Liberation Sans"));
    menu->hide();
}

TEST_F(PreviewTest, ExecuteAttachesTheReportAndShowsTheWindowMaximisedThroughTheModalService) {
    bool maximised = false;
    Viewer* shown = nullptr;
    // The script runs in place of the modal loop, while the dialog is up, so the window's state is
    // copied out here and checked after Execute() has returned.
    dialogs.script([&](QDialog& dialog) {
        maximised = dialog.windowState().testFlag(Qt::WindowMaximized);
        shown = dialog.findChild<Viewer*>(s("ppViewer1"));
        return int(QDialog::Rejected);
    });
    preview.Execute(pages.report);
    EXPECT_TRUE(maximised);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->report(), &pages.report);
    // No answer is left over, so the script was used: Execute() did go through the dialog service.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST_F(PreviewTest, OpeningGeneratesTheReportOncePerShowing) {
    execute();
    EXPECT_TRUE(pageField()->hasFocus());
    runToEnd();
    EXPECT_EQ(pages.runs, 1);
    EXPECT_EQ(viewer()->pageCount(), 3);
    EXPECT_EQ(control<QLabel>("L_Status")->text(), s("3 páginas"));
    QStringList texts;
    // A page's items are of several kinds; get_if picks out the text runs and passes over the
    // rest. The texts keep the order of the items, the title before the weight.
    for (const report::Primitive& item : viewer()->document().pages.front().items) {
        if (const auto* run = std::get_if<report::TextRun>(&item)) {
            texts.append(run->text);
        }
    }
    EXPECT_EQ(texts, (QStringList{s("Leituras"), s("1.234,50")})) << "the process's separators";

    // Moves the focus away and back, so that the page field gets it a second time within the same
    // showing.
    zoomList()->setFocus(Qt::TabFocusReason);
    pageField()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pageField()->hasFocus());
    runToEnd();
    EXPECT_EQ(pages.runs, 1) << "the focus coming back does not generate again";

    // Hiding and showing the same window again makes the next first focus count anew, so the
    // counter goes from 1 to 2.
    preview.hide();
    execute();
    runToEnd();
    EXPECT_EQ(pages.runs, 2) << "a new showing generates again";
}

TEST_F(PreviewTest, ChoosingAZoomBeforeThePageFieldHadTheFocusGenerates) {
    // Set before the window is shown, so that the window opens with the focus on the list and the
    // page field has not had it yet.
    zoomList()->setFocus(Qt::OtherFocusReason);
    execute();
    ASSERT_TRUE(zoomList()->hasFocus());
    // No run has been started here, so this has nothing to wait for; the count of 0 shows that
    // opening the window does not generate by itself.
    runToEnd();
    EXPECT_EQ(pages.runs, 0);

    // The zoom handler hands the focus to the page field, and that first focus starts the run, so
    // the choice generates the report indirectly.
    chooseZoom(1);
    EXPECT_TRUE(pageField()->hasFocus());
    runToEnd();
    EXPECT_EQ(pages.runs, 1);
    EXPECT_EQ(viewer()->zoomSetting(), ZoomSetting::WholePage);
}

// One item of the zoom list and what the viewer must report after it is chosen. Item 2, the normal
// size, and item 7 both end at 100 percent.
struct ZoomCase {
    int item;
    ZoomSetting setting;
    int percentage;  // 0: set by the window's size
};

// GoogleTest finds this by its name and the argument's type, and prints a row as "item 3, 10
// percent" instead of its raw bytes.
void PrintTo(const ZoomCase& c, std::ostream* out) {
    *out << "item " << c.item << ", ";
    switch (c.setting) {
        case ZoomSetting::PageWidth:
            *out << "page width";
            break;
        case ZoomSetting::WholePage:
            *out << "whole page";
            break;
        case ZoomSetting::Percentage:
            *out << c.percentage << " percent";
            break;
    }
}

class PreviewZoomTest : public PreviewTest, public testing::WithParamInterface<ZoomCase> {};

TEST_P(PreviewZoomTest, ZoomItemSetsTheViewerAndReturnsToThePageField) {
    execute();
    runToEnd();
    // Goes to 150% first, so that the rows for the other items must really change the setting and
    // cannot pass on the one the window opened with.
    chooseZoom(8);
    chooseZoom(GetParam().item);
    EXPECT_EQ(viewer()->zoomSetting(), GetParam().setting);
    // For page width and whole page the percentage follows from the window's size, so just the
    // kind of setting is compared.
    if (GetParam().percentage > 0) {
        EXPECT_EQ(viewer()->zoomPercentage(), GetParam().percentage);
    }
    EXPECT_TRUE(pageField()->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Items, PreviewZoomTest,
    testing::Values(ZoomCase{0, ZoomSetting::PageWidth, 0}, ZoomCase{1, ZoomSetting::WholePage, 0},
                    ZoomCase{2, ZoomSetting::Percentage, 100}, ZoomCase{3, ZoomSetting::Percentage, 10},
                    ZoomCase{4, ZoomSetting::Percentage, 25}, ZoomCase{5, ZoomSetting::Percentage, 50},
                    ZoomCase{6, ZoomSetting::Percentage, 75}, ZoomCase{7, ZoomSetting::Percentage, 100},
                    ZoomCase{8, ZoomSetting::Percentage, 150}),
    r10::test::RowName());

TEST_F(PreviewTest, OpeningSelectsPageWidthWithoutRunningTheZoomHandler) {
    execute();
    runToEnd();
    // Item 5 is 50%, a setting that differs from page width, so the list and the viewer can be
    // told apart after the window is shown again.
    chooseZoom(5);
    preview.hide();
    execute();
    runToEnd();
    // The list is back at its first item while the viewer still has its percentage: had the
    // handler run on opening, the viewer would be at page width.
    EXPECT_EQ(zoomList()->currentIndex(), 0);
    EXPECT_EQ(viewer()->zoomSetting(), ZoomSetting::Percentage) << "the viewer keeps its zoom";
}

TEST_F(PreviewTest, PageButtonsAndTheTypedPageMoveTheViewerAndTheFieldFollows) {
    execute();
    runToEnd();
    // The clicks build on one another: last page 3, prior 2, first 1, next 2. A change of order
    // changes the pages expected.
    const struct {
        const char* button;
        int page;
    } clicks[] = {{"SpeedButton6", 3}, {"SpeedButton4", 2}, {"SpeedButton3", 1}, {"SpeedButton5", 2}};
    for (const auto& click : clicks) {
        control<QToolButton>(click.button)->click();
        EXPECT_EQ(viewer()->absolutePageNo(), click.page) << click.button;
        EXPECT_EQ(pageField()->value(), click.page) << click.button;
    }

    // Setting the text alone does not show the page; Return does, and the focus stays in the
    // field.
    pageField()->setText(s("3"));
    QTest::keyClick(pageField(), Qt::Key_Return);
    EXPECT_EQ(viewer()->absolutePageNo(), 3);
    EXPECT_EQ(pageField()->value(), 3);
    EXPECT_TRUE(pageField()->hasFocus());

    // There is no page 9 of 3, so the number is brought down to 3, in the field as well. Here the
    // loss of focus takes the typed page over, without Return.
    pageField()->setText(s("9"));
    zoomList()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(viewer()->absolutePageNo(), 3) << "leaving the field goes to the typed page, the last there is";
    EXPECT_EQ(pageField()->value(), 3);
}

TEST_F(PreviewTest, ShortcutsWorkWhileThePageFieldOrTheZoomListHasTheFocus) {
    execute();
    runToEnd();
    // Gives the focus to the widget first and then sends it the key, as the question is whether
    // the window's shortcut wins over the widget's own use of that key.
    const auto press = [](QWidget* focus, QKeyCombination key) {
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
    };

    press(pageField(), Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(zoomList()->hasFocus()) << "Ctrl+Z: the zoom list, not the field's undo";
    press(zoomList(), Qt::CTRL | Qt::Key_G);
    EXPECT_TRUE(pageField()->hasFocus()) << "Ctrl+G: the page field";

    int dialogsAsked = 0;
    // The script must be in place before the key is pressed, since the print dialog is asked for
    // while the key is being handled. Rejecting it ends the request without printing.
    dialogs.script([&](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<QPrintDialog*>(&dialog), nullptr);
        ++dialogsAsked;
        return int(QDialog::Rejected);
    });
    press(pageField(), Qt::CTRL | Qt::Key_P);
    EXPECT_EQ(dialogsAsked, 1) << "Ctrl+P: printing";

    // Comes last, because it closes the window the other shortcuts need.
    press(zoomList(), QKeyCombination(Qt::Key_Escape));
    EXPECT_FALSE(preview.isVisible()) << "Esc: closed";
}

// Esc closes what is open: the zoom list first, the window with the next Esc.
TEST_F(PreviewTest, EscInTheOpenZoomListClosesOnlyTheList) {
    execute();
    runToEnd();
    zoomList()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(zoomList(), Qt::Key_F4);
    QAbstractItemView* items = zoomList()->view();
    ASSERT_TRUE(items->isVisible());
    // Moves the highlight off the current item, so that the index of 0 checked below shows that
    // Esc dropped the highlighted item rather than taking it.
    QTest::keyClick(items, Qt::Key_Down);
    // The keys go to the list's view, not to the combo box, because the open popup is what
    // receives the keyboard.
    QTest::keyClick(items, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(items->isVisible());
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(zoomList()->currentIndex(), 0) << "the list closed without a choice";

    QTest::keyClick(zoomList(), Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(PreviewTest, CloseButtonClosesTheWindowAndStopsTheRun) {
    execute();
    // No runToEnd() here: the run must still be under way at the click, or the last check would
    // pass without anything having been stopped.
    ASSERT_TRUE(viewer()->generating());
    control<QToolButton>("B_Sair")->click();
    EXPECT_FALSE(preview.isVisible());
    EXPECT_FALSE(viewer()->generating());
}

// The page field's keys, from page 2 at 150% (the page is larger than the viewer both ways), the vertical bar
// at 300 and the horizontal at 100; the scroll bars' line step is 20.
constexpr int kBottom = -1;

// A row gives the key, the page and vertical position it starts from, and the page and both scroll
// positions expected after it. The horizontal bar starts at 100 in each row, so it has no start
// field.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int startPage;
    int startVertical;  // kBottom: the vertical bar's bottom
    int page;
    int vertical;
    int horizontal;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class PreviewKeyTest : public PreviewTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(PreviewKeyTest, MovesThroughThePagesAndScrollsTheViewer) {
    const KeyCase& c = GetParam();
    execute();
    runToEnd();
    chooseZoom(8);
    QScrollBar* vertical = viewer()->verticalScrollBar();
    QScrollBar* horizontal = viewer()->horizontalScrollBar();
    // The limits leave room for the numbers in the table: from 300 down ten steps is 500, and from
    // 100 right one step is 120. With a shorter range the bars would stop early and the rows would
    // fail for the wrong reason.
    ASSERT_GT(vertical->maximum(), 600);
    ASSERT_GT(horizontal->maximum(), 200);
    ASSERT_EQ(vertical->singleStep(), 20);
    // The page is chosen before the bars are set, so the start position holds whatever the change
    // of page does to them.
    viewer()->gotoPage(c.startPage);
    vertical->setValue(c.startVertical == kBottom ? vertical->maximum() : c.startVertical);
    horizontal->setValue(100);

    // The key goes to the page field, although the viewer is what moves; the field passes it on
    // and keeps the focus.
    QTest::keyClick(pageField(), c.key, c.modifiers);

    EXPECT_EQ(viewer()->absolutePageNo(), c.page);
    // The maximum depends on the size of the viewport, so the bottom is read from the bar, and
    // read again after the key, as the page may have changed.
    EXPECT_EQ(vertical->value(), c.vertical == kBottom ? vertical->maximum() : c.vertical);
    EXPECT_EQ(horizontal->value(), c.horizontal);
    EXPECT_TRUE(pageField()->hasFocus());
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// Page Up and Page Down move ten steps of 20: 300 becomes 100 or 500, and 100 stops at 0. Just at
// the edge do they turn the page, landing on the prior page's bottom or the next one's top; on the
// first or last page the number stays and the view still jumps to that end. Ctrl alone makes Home
// and End change the page; with Shift or Alt added they scroll, as they do without modifiers. The
// arrows move one step, so 300 becomes 280 or 320.
INSTANTIATE_TEST_SUITE_P(
    Keys, PreviewKeyTest,
    testing::Values(
        KeyCase{"PageUpScrollsTenSteps", Qt::Key_PageUp, kNone, 2, 300, 2, 100, 100},
        KeyCase{"PageUpStopsAtTheTop", Qt::Key_PageUp, kNone, 2, 100, 2, 0, 100},
        KeyCase{"PageUpAtTheTopShowsThePriorPagesBottom", Qt::Key_PageUp, kNone, 2, 0, 1, kBottom, 100},
        KeyCase{"PageUpAtTheTopOfPageOne", Qt::Key_PageUp, Qt::ShiftModifier, 1, 0, 1, kBottom, 100},
        KeyCase{"PageDownScrollsTenSteps", Qt::Key_PageDown, kNone, 2, 300, 2, 500, 100},
        KeyCase{"PageDownAtTheBottomShowsTheNextPagesTop", Qt::Key_PageDown, kNone, 2, kBottom, 3, 0, 100},
        KeyCase{"PageDownAtTheBottomOfTheLastPage", Qt::Key_PageDown, kCtrl, 3, kBottom, 3, 0, 100},
        KeyCase{"CtrlEndShowsTheLastPage", Qt::Key_End, kCtrl, 2, 300, 3, 0, 100},
        KeyCase{"CtrlShiftEndScrollsToTheBottom", Qt::Key_End, kCtrl | Qt::ShiftModifier, 2, 300, 2, kBottom,
                100},
        KeyCase{"EndScrollsToTheBottom", Qt::Key_End, kNone, 2, 300, 2, kBottom, 100},
        KeyCase{"CtrlHomeShowsTheFirstPage", Qt::Key_Home, kCtrl, 2, 300, 1, 0, 100},
        KeyCase{"CtrlAltHomeScrollsToTheTop", Qt::Key_Home, kCtrl | Qt::AltModifier, 2, 300, 2, 0, 100},
        KeyCase{"HomeScrollsToTheTop", Qt::Key_Home, kNone, 2, 300, 2, 0, 100},
        KeyCase{"LeftScrollsOneStep", Qt::Key_Left, kNone, 2, 300, 2, 300, 80},
        KeyCase{"RightScrollsOneStep", Qt::Key_Right, kNone, 2, 300, 2, 300, 120},
        KeyCase{"UpScrollsOneStep", Qt::Key_Up, kNone, 2, 300, 2, 280, 100},
        KeyCase{"DownScrollsOneStep", Qt::Key_Down, kNone, 2, 300, 2, 320, 100},
        KeyCase{"ShiftDownScrollsOneStep", Qt::Key_Down, Qt::ShiftModifier, 2, 300, 2, 320, 100}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::framework
