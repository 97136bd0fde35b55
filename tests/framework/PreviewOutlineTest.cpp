// The report's outline in the preview window, used as a clerk uses it: a click on an entry, or the arrow
// keys and Enter, shows the page where that part of the report starts, scrolled to it; the tree fills as the
// pages are generated.
#include <gtest/gtest.h>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <ostream>

#include "framework/U_Preview7.h"
#include "platform/report/template/DBText.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/MemoryPipeline.h"
#include "platform/ui/RecordingDialogs.h"
#include "tests/framework/PreviewWindowDriver.h"
#include "tests/support/RowNames.h"

namespace r10::framework {
namespace {

using report::Viewer;

QString s(const char* text) {
    return QString::fromUtf8(text);
}

constexpr double kPaperWidthMm = 100.0;

// Pages of 100 by 600 mm, far taller than the view, with the default margins (the body from 6.35 mm down);
// one line, three chambers with a header of 20 mm, and rows of 250 mm: chamber B starts low on page 1, C in
// the middle of page 2, and the summary on page 3.
struct Chambers {
    Chambers() {
        report.page.paperMm = QSizeF(kPaperWidthMm, 600);
        report.masterPipeline = &master;
        report.summaryOnNewPage = true;
        report.summaryOutlineTitle = s("Total Geral");
        report::Group& line = report.addGroup(s("line"), s("LINHA"));
        line.outlineTitle = {&text(line.addHeader(s("lh"), 0), "LINHA")};
        report::Group& chamber = report.addGroup(s("chamber"), s("CAMARA"));
        report::Band& header = chamber.addHeader(s("ch"), 20);
        report::Label& caption = header.add<report::Label>(s("caption"));
        caption.caption = s("Câmara");
        caption.geometry = QRectF(0, 0, 30, 8);
        chamber.outlineTitle = {&caption, &text(header, "CAMARA")};
        text(report.addBand(report::BandKind::Detail, s("detail"), 250), "N");
        report.addBand(report::BandKind::Summary, s("summary"), 20);
    }

    report::DBText& text(report::Band& band, const char* field) {
        report::DBText& added = band.add<report::DBText>(s(field));
        added.pipeline = &master;
        added.field = s(field);
        added.geometry = QRectF(40, 0, 60, 8);
        return added;
    }

    report::MemoryPipeline master{
        s("master"),
        {s("N"), s("LINHA"), s("CAMARA")},
        {{1, "Linha 1", "A"}, {2, "Linha 1", "A"}, {3, "Linha 1", "B"}, {4, "Linha 1", "C"}}};
    report::Report report{s("chambers")};
};

class PreviewOutlineTest : public testing::Test {
protected:
    void SetUp() override { test::showPreview(dialogs, preview, chambers.report); }
    void runToEnd() { test::runToEnd(*viewer()); }
    Viewer* viewer() { return test::controlOf<Viewer>(preview, "ppViewer1"); }
    QTreeWidget* tree() { return preview.findChild<QTreeWidget*>(s("outline")); }

    QTreeWidgetItem* item(const char* title) {
        const QList<QTreeWidgetItem*> found =
            tree()->findItems(s(title), Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << title;
        return found.value(0);
    }

    void click(const char* title) {
        QTreeWidgetItem* entry = item(title);
        ASSERT_NE(entry, nullptr);
        tree()->scrollToItem(entry);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(entry).center());
    }

    // Where the view is scrolled to with `topMm` at its top, the page filling the viewer's width.
    int scrolledTo(double topMm) {
        const double dotsPerMm = (viewer()->viewport()->width() - 2 * Viewer::kPageMargin) / kPaperWidthMm;
        return std::min(qRound(topMm * dotsPerMm), viewer()->verticalScrollBar()->maximum());
    }

    // The titles in the tree as the reader sees them, the level in dots.
    QStringList shownTitles() {
        QStringList titles;
        for (QTreeWidgetItemIterator it(tree()); *it != nullptr; ++it) {
            int level = 0;
            for (const QTreeWidgetItem* parent = (*it)->parent(); parent != nullptr;
                 parent = parent->parent()) {
                ++level;
            }
            titles.append(QString(level, QLatin1Char('.')) + (*it)->text(0));
        }
        return titles;
    }

    ui::RecordingDialogs dialogs;
    Chambers chambers;
    TCF_Preview7 preview;
};

TEST_F(PreviewOutlineTest, FillsAsThePagesAreGenerated) {
    ASSERT_NE(tree(), nullptr);
    while (viewer()->generating() && viewer()->pageCount() < 1) {
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(viewer()->generating()) << "the report has three pages";
    EXPECT_EQ(shownTitles(), (QStringList{s("Linha 1"), s(".Câmara A"), s(".Câmara B")}));
    EXPECT_TRUE(tree()->isVisible());

    runToEnd();

    EXPECT_EQ(shownTitles(),
              (QStringList{s("Linha 1"), s(".Câmara A"), s(".Câmara B"), s(".Câmara C"), s("Total Geral")}));
}

struct ClickRow {
    const char* title;
    int page;
    double topMm;
};

void PrintTo(const ClickRow& row, std::ostream* out) {
    *out << row.title;
}

class PreviewOutlineClickTest : public PreviewOutlineTest, public testing::WithParamInterface<ClickRow> {};

TEST_P(PreviewOutlineClickTest, ShowsTheEntrysPageScrolledToIt) {
    runToEnd();
    viewer()->lastPage();

    click(GetParam().title);

    EXPECT_EQ(viewer()->absolutePageNo(), GetParam().page);
    EXPECT_EQ(viewer()->verticalScrollBar()->value(), scrolledTo(GetParam().topMm));
}

INSTANTIATE_TEST_SUITE_P(Entries, PreviewOutlineClickTest,
                         testing::Values(ClickRow{"Linha 1", 1, 6.35}, ClickRow{"Câmara A", 1, 6.35},
                                         // Low on its page: the view goes as far down as it can.
                                         ClickRow{"Câmara B", 1, 526.35}, ClickRow{"Câmara C", 2, 256.35},
                                         ClickRow{"Total Geral", 3, 6.35}),
                         r10::test::RowName());

TEST_F(PreviewOutlineTest, MarksTheEntryOfThePageShown) {
    runToEnd();
    const auto pressNextPage = [this] {
        QTest::mouseClick(preview.findChild<QToolButton*>(s("SpeedButton5")), Qt::LeftButton);
    };
    EXPECT_EQ(tree()->currentItem(), item("Câmara B")) << "the last entry that starts on page 1";
    pressNextPage();
    EXPECT_EQ(tree()->currentItem(), item("Câmara C"));
    pressNextPage();
    EXPECT_EQ(tree()->currentItem(), item("Total Geral"));

    click("Câmara A");
    EXPECT_EQ(viewer()->absolutePageNo(), 1);
    EXPECT_EQ(tree()->currentItem(), item("Câmara A")) << "the entry chosen stays marked on its page";
}

TEST_F(PreviewOutlineTest, ArrowKeysAndEnterShowTheEntryChosen) {
    runToEnd();
    click("Câmara A");
    ASSERT_TRUE(tree()->hasFocus()) << "the click takes the focus to the tree";

    QTest::keyClick(tree(), Qt::Key_Down);
    QTest::keyClick(tree(), Qt::Key_Down);
    EXPECT_EQ(viewer()->absolutePageNo(), 1) << "moving through the tree shows nothing yet";
    QTest::keyClick(tree(), Qt::Key_Return);

    EXPECT_EQ(viewer()->absolutePageNo(), 2);
    EXPECT_EQ(viewer()->verticalScrollBar()->value(), scrolledTo(256.35));
    EXPECT_GT(viewer()->verticalScrollBar()->value(), 0) << "down to the chamber's header";

    QTest::keyClick(tree(), Qt::Key_Down);
    QTest::keyClick(tree(), Qt::Key_Enter);
    EXPECT_EQ(viewer()->absolutePageNo(), 3) << "Enter of the keypad too";
}

}  // namespace
}  // namespace r10::framework
