// Finding text in the preview window, driven as a person does: Ctrl+F or the context menu's "Localizar",
// typing in the find bar, F3, Shift+F3, Enter, Shift+Enter and Esc; the page shown, the match by page and
// characters, the highlight on the page and the bar's count, also while the report is still generating and
// in a document shown as it was generated before.
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <set>
#include <variant>

#include "framework/U_Preview7.h"
#include "platform/report/template/DBText.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/MemoryPipeline.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/RecordingDialogs.h"
#include "tests/framework/PreviewWindowDriver.h"

namespace r10::framework {
namespace {

using report::FindBar;
using report::Viewer;

QString s(const char* text) {
    return QString::fromUtf8(text);
}

constexpr const char* kCarcass = "105471643168641";

// Forty pages of 210 by 297 mm, one reading each: its text at the top of the page and "Fim da leitura" at
// the bottom. Page 1 reads "Câmara 07", page 3 "Lote 15, CÂMARA 12", pages 4, 14, 24 and 34 the carcass
// 105471643168641, the others a carcass of their own.
struct FortyPages {
    FortyPages() {
        report.page.paperMm = QSizeF(210, 297);
        report.masterPipeline = &master;
        report.maxDetailRowsPerPage = 1;
        std::vector<QVariantList> rows;
        for (int n = 1; n <= 40; ++n) {
            const QString text = n == 1        ? s("Câmara 07")
                                 : n == 3      ? s("Lote 15, CÂMARA 12")
                                 : n % 10 == 4 ? s("Carcaça %1 banda B").arg(s(kCarcass))
                                               : s("Carcaça %1").arg(200000 + n);
            rows.push_back({n, text});
        }
        master.setRows(std::move(rows));
        report::Band& detail = report.addBand(report::BandKind::Detail, s("detail"), 270);
        report::DBText& reading = detail.add<report::DBText>(s("reading"));
        reading.pipeline = &master;
        reading.field = s("TEXTO");
        reading.geometry = QRectF(0, 0, 120, 8);
        report::Label& end = detail.add<report::Label>(s("end"));
        end.caption = s("Fim da leitura");
        end.geometry = QRectF(100, 255, 60, 8);
    }

    report::MemoryPipeline master{s("master"), {s("N"), s("TEXTO")}};
    report::Report report{s("forty")};
};

class PreviewFindTest : public testing::Test {
protected:
    void execute() { test::showPreview(dialogs, preview, pages.report); }
    void runToEnd() { test::runToEnd(*viewer()); }
    template <class T>
    T* control(const char* name) {
        return test::controlOf<T>(preview, name);
    }

    Viewer* viewer() { return control<Viewer>("ppViewer1"); }
    TNumEdit* pageField() { return control<TNumEdit>("NumEdit1"); }
    FindBar* bar() { return control<FindBar>("findBar"); }
    QLineEdit* findText() { return control<QLineEdit>("findText"); }
    QString findStatus() { return control<QLabel>("findStatus")->text(); }

    // The page (from 1) of the match gone to, and the text of the run under its first piece.
    int matchPage() { return bar()->currentMatch() ? bar()->currentMatch()->page + 1 : 0; }
    QString matchText() {
        const report::TextMatch* match = bar()->currentMatch();
        if (match == nullptr) {
            return {};
        }
        const report::MatchPiece& piece = match->pieces.at(0);
        const report::Primitive item = viewer()->page(match->page).items[piece.item];
        return std::get<report::TextRun>(item).text.mid(piece.start, piece.length);
    }

    // Pixels of the viewer that show the page's colour under a highlight of `colour`.
    int highlighted(QColor colour) {
        QImage expected(1, 1, QImage::Format_RGB32);
        expected.fill(viewer()->palette().color(QPalette::Base));
        {
            QPainter painter(&expected);
            painter.fillRect(0, 0, 1, 1, colour);
        }
        const QColor want = expected.pixelColor(0, 0);
        const QImage shot = viewer()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor seen = shot.pixelColor(x, y);
                count += std::abs(seen.red() - want.red()) <= 2 &&
                         std::abs(seen.green() - want.green()) <= 2 &&
                         std::abs(seen.blue() - want.blue()) <= 2;
            }
        }
        return count;
    }

    ui::ScopedFormatSettings brazil{ui::FormatSettings{s("dd/mm/yyyy"), QLatin1Char(','), QLatin1Char('.')}};
    ui::RecordingDialogs dialogs;
    FortyPages pages;
    TCF_Preview7 preview;
};

TEST_F(PreviewFindTest, KeysAndButtonsGoThroughTheMatchesAcrossPages) {
    execute();
    runToEnd();
    EXPECT_TRUE(bar()->isHidden());
    QTest::keyClick(pageField(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar()->isVisible());
    ASSERT_TRUE(findText()->hasFocus());
    QTest::keyClicks(findText(), s("camara"));
    EXPECT_EQ(findStatus(), s("1 de 2"));
    EXPECT_EQ(matchPage(), 1);
    EXPECT_EQ(matchText(), s("Câmara"));

    // A step presses a key in the bar's text, or clicks the bar's button when it names one.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* button;
        int page;
        const char* text;
        const char* status;
    } steps[] = {
        {"F3 to the next page's match", Qt::Key_F3, Qt::NoModifier, nullptr, 3, "CÂMARA", "2 de 2"},
        {"F3 past the last starts again", Qt::Key_F3, Qt::NoModifier, nullptr, 1, "Câmara", "1 de 2"},
        {"Shift+F3 before the first goes to the last", Qt::Key_F3, Qt::ShiftModifier, nullptr, 3, "CÂMARA",
         "2 de 2"},
        {"Shift+F3 to the previous", Qt::Key_F3, Qt::ShiftModifier, nullptr, 1, "Câmara", "1 de 2"},
        {"Enter to the next", Qt::Key_Return, Qt::NoModifier, nullptr, 3, "CÂMARA", "2 de 2"},
        {"Shift+Enter to the previous", Qt::Key_Return, Qt::ShiftModifier, nullptr, 1, "Câmara", "1 de 2"},
        {"Próxima to the next", Qt::Key_unknown, Qt::NoModifier, "findNext", 3, "CÂMARA", "2 de 2"},
        {"Anterior to the previous", Qt::Key_unknown, Qt::NoModifier, "findPrevious", 1, "Câmara", "1 de 2"},
    };
    for (const auto& step : steps) {
        if (step.button != nullptr) {
            QTest::mouseClick(control<QToolButton>(step.button), Qt::LeftButton);
        } else {
            QTest::keyClick(findText(), step.key, step.modifiers);
        }
        EXPECT_EQ(viewer()->absolutePageNo(), step.page) << step.name;
        EXPECT_EQ(pageField()->value(), step.page) << step.name << ": the page field follows";
        EXPECT_EQ(matchPage(), step.page) << step.name;
        EXPECT_EQ(matchText(), s(step.text)) << step.name;
        EXPECT_EQ(findStatus(), s(step.status)) << step.name;
        EXPECT_TRUE(findText()->hasFocus()) << step.name;
    }

    QTest::keyClick(findText(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(findText(), s("  FIM   DA leitura"));
    EXPECT_EQ(findStatus(), s("1 de 40")) << "from the page shown on";
    EXPECT_EQ(matchPage(), 1);
    QTest::keyClicks(findText(), s("x"));
    EXPECT_EQ(findStatus(), s("Nenhuma ocorrência"));
    EXPECT_EQ(bar()->currentMatch(), nullptr);
    EXPECT_EQ(viewer()->absolutePageNo(), 1) << "no match leaves the page";
}

TEST_F(PreviewFindTest, LocalizarInTheContextMenuOpensTheBar) {
    execute();
    runToEnd();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(300, 300),
                            preview.mapToGlobal(QPoint(300, 300)));
    QCoreApplication::sendEvent(&preview, &click);
    auto* menu = control<QMenu>("PopupMenu1");
    ASSERT_TRUE(menu->isVisible());
    QAction* localizar = control<QAction>("Localizar1");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(localizar).center());
    EXPECT_FALSE(menu->isVisible());
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_TRUE(findText()->hasFocus());
    QTest::keyClicks(findText(), s(kCarcass));
    EXPECT_EQ(findStatus(), s("1 de 4"));
    EXPECT_EQ(matchPage(), 4);
    EXPECT_EQ(matchText(), s(kCarcass));
}

// Esc in the bar closes the bar and nothing more; the page field has the keyboard again, and its Esc
// closes the window as before.
TEST_F(PreviewFindTest, EscClosesOnlyTheBar) {
    execute();
    runToEnd();
    QTest::keyClick(pageField(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(findText(), s("carcaca"));
    ASSERT_GT(highlighted(FindBar::kCurrentMatchColour), 0);
    QTest::keyClick(findText(), Qt::Key_Escape);
    EXPECT_TRUE(preview.isVisible());
    EXPECT_TRUE(bar()->isHidden());
    EXPECT_TRUE(pageField()->hasFocus());
    EXPECT_EQ(highlighted(FindBar::kCurrentMatchColour), 0) << "the highlights go with the bar";

    QTest::keyClick(pageField(), Qt::Key_F3);
    EXPECT_TRUE(bar()->isVisible()) << "F3 opens the bar again, on the next match";
    EXPECT_EQ(findStatus(), s("2 de 38"));
    QTest::mouseClick(control<QToolButton>("findClose"), Qt::LeftButton);
    EXPECT_TRUE(bar()->isHidden()) << "the bar's close button";
    EXPECT_TRUE(pageField()->hasFocus());

    QTest::keyClick(pageField(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(findText()->hasFocus());
    EXPECT_EQ(findText()->selectedText(), s("carcaca")) << "the text is there to type over";
    QTest::keyClick(findText(), Qt::Key_Escape);
    QTest::keyClick(pageField(), Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
}

// At 150% the page is taller than the viewer: the match at the foot of the page is scrolled into view and
// highlighted there, the page's other matches in the lighter colour.
TEST_F(PreviewFindTest, TheMatchIsScrolledIntoViewAndHighlighted) {
    execute();
    runToEnd();
    auto* zoom = control<QComboBox>("AdrockComboBox1");
    zoom->setCurrentIndex(8);
    emit zoom->activated(8);
    QScrollBar* vertical = viewer()->verticalScrollBar();
    ASSERT_GT(vertical->maximum(), viewer()->clientHeight());
    ASSERT_EQ(vertical->value(), 0);

    QTest::keyClick(pageField(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(findText(), s("leitura"));
    EXPECT_EQ(matchPage(), 1);
    EXPECT_GT(vertical->value(), vertical->maximum() / 2) << "scrolled down to the foot of the page";
    EXPECT_GT(highlighted(FindBar::kCurrentMatchColour), 50);

    QTest::keyClick(findText(), Qt::Key_F3);
    EXPECT_EQ(matchPage(), 2);
    EXPECT_GT(vertical->value(), vertical->maximum() / 2);
    EXPECT_GT(highlighted(FindBar::kCurrentMatchColour), 50);

    QTest::keyClick(findText(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(findText(), s("a"));
    EXPECT_EQ(matchPage(), 2) << "the first match of the page shown";
    EXPECT_EQ(matchText(), s("a"));
    EXPECT_LT(vertical->value(), vertical->maximum() / 2) << "scrolled up to the top of the page";
    EXPECT_GT(highlighted(FindBar::kCurrentMatchColour), 10);
    EXPECT_GT(highlighted(FindBar::kMatchColour), 10) << "the other matches of the page";
}

// The search is typed while the pages are still being generated, one per turn of the event loop: it
// searches the pages there are, the count grows as pages arrive, and the first match shows as soon as its
// page exists.
TEST_F(PreviewFindTest, ASearchTypedWhileGeneratingGrowsWithThePages) {
    execute();
    for (int turn = 0; turn < 100 && viewer()->pageCount() < 2; ++turn) {
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(viewer()->generating());
    QTest::keyClick(pageField(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(findText(), s(kCarcass));
    const int searched = viewer()->pageCount();
    ASSERT_LT(searched, 4) << "typed before the first match's page";
    EXPECT_EQ(findStatus(), s("Nenhuma ocorrência até a página %1 (gerando o relatório)").arg(searched));

    std::set<int> counts;
    bool pressedOnLastFound = false;
    for (int turn = 0; turn < 1000 && viewer()->generating(); ++turn) {
        QCoreApplication::processEvents();
        if (const report::TextMatch* match = bar()->currentMatch()) {
            counts.insert(findStatus().section(QLatin1Char(' '), 2, 2).toInt());
            if (!pressedOnLastFound && viewer()->generating()) {
                EXPECT_EQ(match->page + 1, 4);
                EXPECT_EQ(viewer()->absolutePageNo(), 4) << "the first match shows once its page exists";
                QTest::keyClick(findText(), Qt::Key_F3);
                EXPECT_EQ(matchPage(), 4) << "F3 on the last match found waits for more";
                pressedOnLastFound = true;
            }
        }
    }
    ASSERT_FALSE(viewer()->generating());
    EXPECT_TRUE(pressedOnLastFound);
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3, 4})) << "the count grew with the pages";
    EXPECT_EQ(findStatus(), s("1 de 4"));

    for (const int page : {14, 24, 34, 4}) {
        QTest::keyClick(findText(), Qt::Key_F3);
        EXPECT_EQ(matchPage(), page);
        EXPECT_EQ(viewer()->absolutePageNo(), page);
        EXPECT_EQ(matchText(), s(kCarcass));
    }
}

// A later showing opens with the bar closed and generates the report again; the search counts the new run's
// pages, not both runs'.
TEST_F(PreviewFindTest, AnotherShowingSearchesTheNewRunOnly) {
    execute();
    runToEnd();
    QTest::keyClick(pageField(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(findText(), s(kCarcass));
    QTest::keyClick(findText(), Qt::Key_F3);
    ASSERT_EQ(findStatus(), s("2 de 4"));

    preview.hide();
    execute();
    EXPECT_TRUE(bar()->isHidden());
    runToEnd();
    EXPECT_EQ(preview.focusWidget(), pageField()) << "a showing opens on the page field";
    EXPECT_EQ(viewer()->pageCount(), 40) << "whose focus generates the report";
    QTest::keyClick(pageField(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(findText()->selectedText(), s(kCarcass));
    EXPECT_EQ(findStatus(), s("4 ocorrências")) << "none gone to yet";
    QTest::keyClick(findText(), Qt::Key_F3);
    EXPECT_EQ(findStatus(), s("1 de 4"));
    EXPECT_EQ(matchPage(), 4);
    EXPECT_EQ(matchText(), s(kCarcass));
}

// r10 view shows an archive in the same window: its pages are there at once and searched as they are.
TEST_F(PreviewFindTest, FindsInADocumentShownAsGeneratedBefore) {
    report::Document document = report::Generator(reportFormatConventions()).generate(pages.report);
    dialogs.script([](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        return int(QDialog::Accepted);
    });
    preview.ExecuteDocument(std::move(document));
    QTest::keyClick(pageField(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(findText(), s("banda b"));
    EXPECT_EQ(findStatus(), s("1 de 4"));
    QTest::keyClick(findText(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(matchPage(), 34);
    EXPECT_EQ(viewer()->absolutePageNo(), 34);
    EXPECT_EQ(matchText(), s("banda B"));
}

}  // namespace
}  // namespace r10::framework
