// The page viewer: pages generated from the event loop, paging, zoom and scroll ranges, status texts,
// thumbnails, printing, and a run stopped by closing or by an error.
#include "platform/report/viewer/Viewer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/report/template/DBText.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/MemoryPipeline.h"
#include "platform/report/template/ReportError.h"
#include "platform/ui/RecordingDialogs.h"

namespace r10::report {
namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Lets the event loop run until the viewer's run has ended; a run that never ends fails the test instead of
// hanging it.
void runToEnd(const Viewer& viewer) {
    // The limit of 1000 turns bounds the wait. The assertion below is fatal only to this helper:
    // the test that called it is marked failed but carries on.
    for (int turn = 0; turn < 1000 && viewer.generating(); ++turn) {
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(viewer.generating());
}

void runUntilPages(const Viewer& viewer, int pages) {
    // Stops at the first turn that shows enough pages, leaving the rest of the run pending. If the
    // run ends short of them, the loop ends too and the assertion reports it.
    for (int turn = 0; turn < 1000 && viewer.generating() && viewer.pageCount() < pages; ++turn) {
        QCoreApplication::processEvents();
    }
    ASSERT_GE(viewer.pageCount(), pages);
}

// Four pages of 200 by 100 mm, one master row each; every hook writes to `log`.
class ViewerTest : public ::testing::Test {
protected:
    ViewerTest() {
        report.page.paperMm = QSizeF(200, 100);
        report.page.marginsMm = QMarginsF(5, 5, 5, 5);
        report.page.documentName = s("Leituras");
        report.masterPipeline = &master;
        // This is what makes four pages. The page leaves 100 - 10 of margins - 20 of header and
        // footer = 70 mm, room for all four 10 mm rows on one page.
        report.maxDetailRowsPerPage = 1;
        report.beforePrint = [this] { log.append(s("report")); };
        Band& header = report.addBand(BandKind::PageHeader, s("header"), 10);
        header.beforePrint = [this] { log.append(s("PH")); };
        Label& title = header.add<Label>(s("title"));
        title.caption = s("Leituras de pH");
        title.geometry = QRectF(0, 0, 60, 6);
        Band& detail = report.addBand(BandKind::Detail, s("detail"), 10);
        detail.beforePrint = [this] { log.append("D " + master.value(s("N")).toString()); };
        DBText& number = detail.add<DBText>(s("n"));
        number.pipeline = &master;
        number.field = s("N");
        number.geometry = QRectF(0, 0, 30, 6);
        report.addBand(BandKind::PageFooter, s("footer"), 10).beforePrint = [this] { log.append(s("PF")); };

        viewer.resize(900, 700);
        // The signals are connected after the report is set, so the lists record only what happens
        // from here on.
        viewer.setReport(&report);
        QObject::connect(&viewer, &Viewer::statusChanged, [this] { statuses.append(viewer.status()); });
        QObject::connect(&viewer, &Viewer::pageChanged, [this] { pages.append(viewer.absolutePageNo()); });
    }

    // The hooks of a run in one go, which a run from the viewer must repeat.
    QStringList oneGoLog() {
        // The log is put back afterwards, so this run leaves no trace in it. It walks the same
        // master pipeline as the viewer's run, so it is called before that run starts and not
        // during it.
        const QStringList before = log;
        log.clear();
        Generator(FormatConventions()).generate(report);
        QStringList result = log;
        log = before;
        return result;
    }

    // Records the messages shown and answers dialogs from a script, so that no test waits for a
    // user.
    r10::ui::RecordingDialogs dialogs;
    // The report points at the master pipeline and the viewer is given a pointer to the report, so
    // both are declared ahead of the viewer and outlive it.
    MemoryPipeline master{s("master"), {s("N")}, {{1}, {2}, {3}, {4}}};
    Report report{s("readings")};
    Viewer viewer;
    QStringList log;
    QStringList statuses;
    QList<int> pages;
};

TEST_F(ViewerTest, ShowsTheFirstPageWhileTheRestIsGeneratedFromTheEventLoop) {
    const QStringList expectedLog = oneGoLog();
    viewer.show();
    viewer.generate();
    EXPECT_TRUE(viewer.generating());
    EXPECT_EQ(viewer.pageCount(), 0) << "nothing is generated before the event loop runs";
    bool eventLoopRan = false;
    // A zero timer fires only from the event loop. If the run held the loop until its end, the
    // flag would still be false when row 4 is laid out.
    QTimer::singleShot(0, &viewer, [&] { eventLoopRan = true; });
    struct Seen {
        int pages;
        int shown;
        bool eventLoopRan;
    };
    // Stays empty if the hook never reaches row 4, which the assertion after the run would catch.
    std::optional<Seen> atLastPage;
    // This replaces the fixture's hook, so it has to write the same "D" entries itself for the log
    // to match the run in one go. Setting it after generate() is early enough, because no row has
    // been laid out yet.
    report.band(BandKind::Detail)->beforePrint = [&] {
        log.append("D " + master.value(s("N")).toString());
        if (master.value(s("N")).toInt() == 4) {
            atLastPage = Seen{viewer.pageCount(), viewer.absolutePageNo(), eventLoopRan};
        }
    };

    runToEnd(viewer);

    ASSERT_TRUE(atLastPage.has_value());
    EXPECT_EQ(atLastPage->pages, 2) << "page 3 is completed by the call that lays out row 4";
    EXPECT_EQ(atLastPage->shown, 1) << "the first page shows as soon as it exists";
    EXPECT_TRUE(atLastPage->eventLoopRan) << "the window answers between pages";
    EXPECT_EQ(log, expectedLog);
    EXPECT_EQ(viewer.pageCount(), 4);
    // While the run goes on the status names the page being worked on, and at the end it gives the
    // total.
    EXPECT_EQ(statuses, (QStringList{s("Gerando a página 1"), s("Gerando a página 2"),
                                     s("Gerando a página 3"), s("Gerando a página 4"), s("4 páginas")}));
    // One signal only: pages that arrive later add to the count but do not move the view from page
    // 1.
    EXPECT_EQ(pages, QList<int>{1});
    EXPECT_EQ(viewer.findChild<QListWidget*>(s("thumbnails"))->count(), 4);
}

TEST_F(ViewerTest, LastPageAndPagesNotYetGeneratedLetTheRunGoOnFirst) {
    const QStringList expectedLog = oneGoLog();
    viewer.generate();
    runUntilPages(viewer, 1);
    ASSERT_EQ(viewer.pageCount(), 1);

    // Page 3 does not exist yet. The call itself carries the run forward until it does, without
    // the test turning the event loop.
    viewer.gotoPage(3);
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    EXPECT_TRUE(viewer.generating()) << "only as far as the page asked for";

    viewer.lastPage();
    EXPECT_FALSE(viewer.generating());
    EXPECT_EQ(viewer.pageCount(), 4);
    EXPECT_EQ(viewer.absolutePageNo(), 4);
    EXPECT_EQ(log, expectedLog) << "the hooks of a run in one go, in order";
    EXPECT_EQ(viewer.status(), s("4 páginas"));
}

TEST_F(ViewerTest, ClosingTheWindowStopsTheRunAndKeepsItsPages) {
    viewer.show();
    viewer.generate();
    runUntilPages(viewer, 1);
    // Taken before the window is hidden, so that both the pages kept and the page named in the
    // status can be compared with it.
    const int generated = viewer.pageCount();
    viewer.hide();
    const QStringList logAtClose = log;
    // A step of the run that was still queued would get its chance in these turns and show up in
    // the log.
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(viewer.generating());
    EXPECT_EQ(log, logAtClose) << "no hook fires after the window closed";
    EXPECT_EQ(viewer.pageCount(), generated);
    // The page named is the one after those kept: with one page generated, the run stopped at page
    // 2.
    EXPECT_EQ(viewer.status(), QStringLiteral("Geração interrompida na página %1").arg(generated + 1));
}

TEST_F(ViewerTest, ClosingTheWindowFromInsideAHookStopsAfterThatPage) {
    viewer.show();
    report.band(BandKind::Detail)->beforePrint = [&] {
        log.append("D " + master.value(s("N")).toString());
        if (master.value(s("N")).toInt() == 2) {
            viewer.hide();
        }
    };
    viewer.generate();
    runToEnd(viewer);
    // Row 2 is laid out by the call that also completes page 1, so that page is still kept. Page 2
    // has been begun but gets no footer: the log ends at "D 2" without a "PF", and page 2 is not
    // counted.
    EXPECT_EQ(log, (QStringList{s("report"), s("PH"), s("D 1"), s("PF"), s("PH"), s("D 2")}));
    EXPECT_EQ(viewer.pageCount(), 1);
    EXPECT_EQ(viewer.status(), s("Geração interrompida na página 2"));
}

TEST_F(ViewerTest, ErrorOfTheRunIsShownAndStopsIt) {
    viewer.show();
    report.band(BandKind::Detail)->beforePrint = [&] {
        // Row 3 belongs to page 3. The two pages before it must survive the exception, and the
        // status names the page that failed.
        if (master.value(s("N")).toInt() == 3) {
            throw std::runtime_error("leitura sem lote");
        }
    };
    viewer.generate();
    runToEnd(viewer);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<r10::ui::RecordedMessage>{{r10::ui::MessageKind::Error, s("leitura sem lote")}}));
    EXPECT_EQ(viewer.pageCount(), 2);
    EXPECT_EQ(viewer.status(), s("Erro ao gerar a página 3"));

    // An empty hook is simply not called. The second run replaces the pages of the first, so the
    // count is 4 and not 2 + 4.
    report.band(BandKind::Detail)->beforePrint = nullptr;
    viewer.generate();
    runToEnd(viewer);
    EXPECT_EQ(viewer.pageCount(), 4) << "a new run starts afresh";
}

TEST_F(ViewerTest, PagesForwardAndBackWithinTheReport) {
    viewer.generate();
    runToEnd(viewer);
    // The run has already reported page 1; only the navigation below is to be compared.
    pages.clear();
    // The steps build on each other: each starts from the page the one before left, so their order
    // matters. Targets out of range go to the nearest page: 99 shows page 4, and 0 and -5 show
    // page 1.
    const struct {
        const char* step;
        std::function<void()> act;
        int shown;
    } steps[] = {
        {"next", [&] { viewer.nextPage(); }, 2},
        {"next", [&] { viewer.nextPage(); }, 3},
        {"prior", [&] { viewer.priorPage(); }, 2},
        {"last", [&] { viewer.lastPage(); }, 4},
        {"next at the end", [&] { viewer.nextPage(); }, 4},
        {"first", [&] { viewer.firstPage(); }, 1},
        {"prior at the start", [&] { viewer.priorPage(); }, 1},
        {"goto 3", [&] { viewer.gotoPage(3); }, 3},
        {"goto 99", [&] { viewer.gotoPage(99); }, 4},
        {"goto 0", [&] { viewer.gotoPage(0); }, 1},
        {"goto -5", [&] { viewer.gotoPage(-5); }, 1},
    };
    QList<int> expectedSignals;
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(viewer.absolutePageNo(), step.shown) << step.step;
        // A step that stays where it is counts too: "next at the end" adds a second 4 to the
        // expected signals.
        expectedSignals.append(step.shown);
    }
    EXPECT_EQ(pages, expectedSignals) << "every navigation reports the page it shows";
    // Rows count from 0 and pages from 1, so row 0 goes with the page 1 on which the steps end.
    EXPECT_EQ(viewer.findChild<QListWidget*>(s("thumbnails"))->currentRow(), 0);
}

TEST_F(ViewerTest, ThumbnailClickShowsItsPage) {
    viewer.generate();
    runToEnd(viewer);
    auto* thumbnails = viewer.findChild<QListWidget*>(s("thumbnails"));
    // Emitting the signal stands in for a mouse click and needs no position on the screen. Item 2
    // is page 3.
    emit thumbnails->itemClicked(thumbnails->item(2));
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    viewer.setThumbnailsVisible(false);
    // The viewer is not shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the list would appear along with the viewer.
    EXPECT_FALSE(thumbnails->isVisibleTo(&viewer));
}

TEST_F(ViewerTest, ZoomSettingsSizeThePageAndTheScrollRanges) {
    viewer.show();
    viewer.generate();
    runToEnd(viewer);
    // Read only after show(), when the layout has given the viewport its real size.
    const int width = viewer.viewport()->width();
    const int height = viewer.clientHeight();
    ASSERT_GT(width, 400);
    QScrollBar* horizontal = viewer.horizontalScrollBar();
    QScrollBar* vertical = viewer.verticalScrollBar();

    // Page width: the 200 mm page takes the width less 30 pixels each side; it is half as high as wide.
    EXPECT_EQ(viewer.zoomSetting(), Viewer::ZoomSetting::PageWidth);
    EXPECT_EQ(horizontal->maximum(), 0);
    // A viewport 700 pixels wide leaves 640 for the page, which is then 320 high and needs 380
    // with its borders. The range is what exceeds the visible height, and 0 if nothing does.
    EXPECT_EQ(vertical->maximum(), std::max(qRound((width - 60) / 2.0) + 60 - height, 0));

    viewer.setZoomSetting(Viewer::ZoomSetting::WholePage);
    EXPECT_EQ(horizontal->maximum(), 0);
    EXPECT_EQ(vertical->maximum(), 0);

    // 100%: true size at the screen's 96 dots per inch, 200 mm = 756 pixels, 100 mm = 378; 150%: 1134 by 567.
    ASSERT_EQ(viewer.logicalDpiX(), 96);
    viewer.setZoomPercentage(100);
    EXPECT_EQ(viewer.zoomPercentage(), 100);
    // The page needs 756 + 60 = 816 pixels; whether that scrolls depends on the viewport, hence
    // the lower limit of 0.
    EXPECT_EQ(horizontal->maximum(), std::max(756 + 60 - viewer.viewport()->width(), 0));
    // In the smaller window the page at 150% exceeds the view both ways: 1194 pixels against a
    // width of at most 700, and 627 against a height of at most 500. The viewport is measured
    // again below because the resize changes it.
    viewer.resize(700, 500);
    viewer.setZoomPercentage(150);
    EXPECT_EQ(horizontal->maximum(), 1134 + 60 - viewer.viewport()->width());
    EXPECT_EQ(vertical->maximum(), 567 + 60 - viewer.clientHeight());
    EXPECT_EQ(vertical->pageStep(), viewer.clientHeight());
    EXPECT_GT(vertical->singleStep(), 0);

    viewer.setZoomPercentage(10);
    // Switching to the percentage setting must not fall back to some default scale.
    viewer.setZoomSetting(Viewer::ZoomSetting::Percentage);
    EXPECT_EQ(viewer.zoomPercentage(), 10) << "a percentage setting keeps the scale shown";
    EXPECT_THROW(viewer.setZoomPercentage(0), ReportError);
    EXPECT_THROW(viewer.setZoomPercentage(1001), ReportError);
}

TEST_F(ViewerTest, PaintsThePageInTheWindowColourOnTheButtonShadowColour) {
    viewer.show();
    viewer.setZoomSetting(Viewer::ZoomSetting::WholePage);
    viewer.generate();
    runToEnd(viewer);
    const QImage shot = viewer.viewport()->grab().toImage();
    const QRgb background = viewer.palette().color(QPalette::Dark).rgb();
    const QRgb paper = viewer.palette().color(QPalette::Base).rgb();
    // If the palette gave both the same colour, the pixel checks below would prove nothing.
    ASSERT_NE(background, paper);
    EXPECT_EQ(shot.pixel(5, 5), background);
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() - 5), background);
    // The page's lower right quarter holds no content; the page is centred with 30 pixels around it at least.
    EXPECT_EQ(shot.pixel(shot.width() * 3 / 4, shot.height() * 3 / 5), paper);
    // Row 29 is the last of the 30 border pixels, counting from 0; the page can begin at row 30 at
    // the earliest.
    EXPECT_EQ(shot.pixel(shot.width() / 2, 29), background);
}

TEST_F(ViewerTest, PrintsTheWholeReportUnderItsNameAfterTheDialog) {
    QTemporaryDir directory;
    const QString path = directory.filePath(s("impresso.pdf"));
    int lastPageOffered = 0;
    // The answers are used in order, one per dialog: the first accepts, the second cancels. The
    // cast to a reference throws if the dialog shown is not a print dialog.
    dialogs.script([&](QDialog& dialog) {
        auto& print = dynamic_cast<QPrintDialog&>(dialog);
        lastPageOffered = print.maxPage();
        // Sends the output to a file, so the test needs no printer and can examine the result.
        print.printer()->setOutputFormat(QPrinter::PdfFormat);
        print.printer()->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
    dialogs.script([](QDialog&) { return int(QDialog::Rejected); });
    viewer.generate();

    // No event loop has run since generate(), so print() itself has to bring the run to its end
    // before it can offer four pages.
    viewer.print();

    EXPECT_EQ(lastPageOffered, 4) << "the run finished before the dialog";
    QProcess info;
    // Needs the pdfinfo program on the machine. The checks below match its column spacing exactly.
    info.start(s("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(s("Title:           Leituras"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("Pages:           4"))) << text.toStdString();

    // With the first file gone, a file at this path could only come from the second print.
    QFile::remove(path);
    viewer.print();
    EXPECT_FALSE(QFile::exists(path)) << "a cancelled dialog prints nothing";
    EXPECT_EQ(viewer.status(), s("4 páginas"));
}

// Without a report, starting a run or printing is an error, but paging is harmless: the page
// number stays 0, which means no page is shown.
TEST(Viewer, RefusesToGenerateWithoutAReport) {
    Viewer viewer;
    EXPECT_THROW(viewer.generate(), ReportError);
    EXPECT_THROW(viewer.print(), ReportError);
    EXPECT_EQ(viewer.absolutePageNo(), 0);
    viewer.nextPage();
    EXPECT_EQ(viewer.absolutePageNo(), 0);
}

}  // namespace
// A report of thousands of pages shows at once: only the thumbnails in view are drawn, the others when
// they come into view.
TEST(ViewerThumbnails, OnlyThoseInViewAreDrawn) {
    Document document;
    const Page blank{QSizeF(297, 210), {}};
    document.pages.assign(5000, blank);
    Viewer viewer;
    viewer.resize(800, 600);
    viewer.setDocument(std::move(document));
    // Which thumbnails are in view is settled only once the window is shown and laid out.
    viewer.show();
    auto* thumbnails = viewer.findChild<QListWidget*>(QStringLiteral("thumbnails"));
    ASSERT_EQ(thumbnails->count(), 5000);
    const auto drawn = [thumbnails] {
        QList<int> rows;
        for (int row = 0; row < thumbnails->count(); ++row) {
            // The viewer marks an item under this role once its thumbnail is drawn. The role must
            // stay the same here and in the viewer, or the list comes out empty.
            if (thumbnails->item(row)->data(Qt::UserRole + 1).toBool())
                rows << row;
        }
        return rows;
    };
    const QList<int> atStart = drawn();
    ASSERT_FALSE(atStart.isEmpty());
    EXPECT_EQ(atStart.front(), 0);
    // A window 600 pixels high shows only a few thumbnails at a time, far fewer than the 5000
    // pages.
    EXPECT_LT(atStart.size(), 20);

    thumbnails->scrollToBottom();
    const QList<int> atEnd = drawn();
    EXPECT_TRUE(atEnd.contains(4999));
    // The bound leaves room for the thumbnails drawn at the start as well as those at the bottom.
    // Drawing the rows passed over in the jump would exceed it by far.
    EXPECT_LT(atEnd.size(), 40);
}

}  // namespace r10::report
