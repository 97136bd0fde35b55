// A run page by page: the same pages and hooks as a run in one go, each page handed out once it is complete.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/report/layout/Generator.h"
#include "platform/report/template/DBText.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/ReportError.h"
#include "platform/report/template/SubReport.h"
#include "platform/report/template/SystemVariable.h"
#include "tests/platform/report/ReportTestSupport.h"

namespace r10::report {
namespace {

using testing::LinkedPipeline;
using testing::textsOf;

// Decodes as UTF-8 so that accented literals survive.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Three groups on pages of their own, a subreport that runs over three pages from one master row, and a
// summary on a new page; every hook writes to `log`.
class GenerationTest : public ::testing::Test {
protected:
    // Heights are chosen to force the page breaks. Header and footer leave 80 mm of the 100. Page
    // 1 holds the group header (10), the row of master 1 (5), that of master 2 (5) and then 60 mm,
    // so 6 readings. Page 2 has 70 mm under the reprinted group header, so 7 more, and page 3
    // takes the fourteenth. Groups B and C and the summary bring the total to 6 pages.
    GenerationTest() {
        report.page.paperMm = QSizeF(100, 100);
        report.page.marginsMm = QMarginsF(0, 0, 0, 0);
        report.masterPipeline = &master;
        report.summaryOnNewPage = true;
        report.beforePrint = [this] { log.append(s("report")); };
        Band& header = report.addBand(BandKind::PageHeader, s("header"), 10);
        header.beforePrint = [this] { log.append(s("PH")); };
        Band& footer = report.addBand(BandKind::PageFooter, s("footer"), 10);
        footer.add<SystemVariable>(s("page")).kind = SystemVariable::Kind::PageNumberDescriptive;
        footer.beforePrint = [this] { log.append(s("PF")); };
        Group& group = report.addGroup(s("group"), s("GRP"));
        group.startOnNewPage = true;
        group.reprintHeaderOnNewPage = true;
        Band& groupHeader = group.addHeader(s("gh"), 10);
        text(groupHeader, master, "GRP");
        groupHeader.beforePrint = [this] { log.append("GH " + id()); };
        group.addFooter(s("gf"), 5).beforePrint = [this] { log.append("GF " + id()); };
        Band& row = report.addBand(BandKind::Detail, s("detail"), 5);
        row.beforePrint = [this] { log.append("D " + id()); };
        text(row, master, "ID");
        SubReport& sub = row.add<SubReport>(s("sub"));
        sub.pipeline = &detail;
        sub.geometry = QRectF(0, 5, 100, 0);
        text(sub.addBand(BandKind::Detail, s("reading"), 10), detail, "N").onPrint = [this] {
            log.append("T " + detail.value(s("N")).toString());
        };
        report.addBand(BandKind::Summary, s("summary"), 10).beforePrint = [this] { log.append(s("S")); };
    }

    // Returns the added text so that the caller can hang an onPrint hook on it. The field also
    // serves as the component's name.
    static DBText& text(Band& band, Pipeline& pipeline, const char* field) {
        DBText& added = band.add<DBText>(s(field));
        added.pipeline = &pipeline;
        added.field = s(field);
        added.geometry = QRectF(1, 1, 40, 4);
        return added;
    }

    // Master 2 has more readings than one page holds; master 3 has one.
    static std::vector<QVariantList> readings() {
        // Masters 1 and 4 get no rows, so the run also passes over linked subreports that turn out
        // empty.
        std::vector<QVariantList> rows;
        for (int n = 1; n <= 14; ++n) {
            rows.push_back({2, n});
        }
        rows.push_back({3, 31});
        return rows;
    }

    // Reads the master's current row at the time of the call, which is how the hooks log the row
    // they see.
    QString id() const { return master.value(s("ID")).toString(); }

    // The clock is fixed, so that two runs made at different moments can be compared for equality.
    static Generator generator() {
        return Generator(FormatConventions(), [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 30)); });
    }

    // The order of these members matters: `detail` is constructed with a reference to `master`,
    // and the report's bands point at both pipelines.
    MemoryPipeline master{s("master"), {s("ID"), s("GRP")}, {{1, "A"}, {2, "A"}, {3, "B"}, {4, "C"}}};
    LinkedPipeline detail{s("detail"), {s("ID"), s("N")}, readings(), master, s("ID")};
    Report report{s("pages")};
    QStringList log;
};

TEST_F(GenerationTest, PageByPageGivesThePagesAndHookOrderOfARunInOneGo) {
    const Document whole = generator().generate(report);
    const QStringList wholeLog = log;
    ASSERT_EQ(whole.pages.size(), 6u);
    EXPECT_EQ(wholeLog.count(s("PF")), 6);

    log.clear();
    Generator pager = generator();
    Generation run = pager.start(report);
    EXPECT_EQ(run.completedPages(), 0);
    EXPECT_EQ(run.documentName(), s("Report"));
    std::vector<Page> handedOut;
    std::vector<QStringList> logWhenComplete;
    while (!run.finished()) {
        run.generateNextPage();
        for (int page = static_cast<int>(handedOut.size()); page < run.completedPages(); ++page) {
            handedOut.push_back(run.page(page));
            logWhenComplete.push_back(log);
        }
    }
    EXPECT_EQ(log, wholeLog);
    const Document document = run.takeDocument();
    EXPECT_EQ(document, whole);
    EXPECT_EQ(handedOut, whole.pages) << "a page handed out does not change afterwards";

    // A page is handed out as soon as the run moves past it, before the rest of the report runs, also in the
    // middle of a band: master 2's readings are laid out (their hooks fire) before they are placed over pages
    // 1 to 3, and page 1 comes out once the next page has begun (its header and the group's reprinted
    // header), before page 3 begins.
    ASSERT_EQ(logWhenComplete.size(), 6u);
    QStringList firstPage{s("report"), s("PH"), s("GH 1"), s("D 1"), s("D 2")};
    for (int n = 1; n <= 14; ++n) {
        firstPage.append(QStringLiteral("T %1").arg(n));
    }
    firstPage.append({s("PF"), s("PH"), s("GH 2")});
    EXPECT_EQ(logWhenComplete[0].join(u' ').toStdString(), firstPage.join(u' ').toStdString());
    EXPECT_EQ(logWhenComplete[1].join(u' ').toStdString(),
              (firstPage + QStringList{s("PF"), s("PH"), s("GH 2")}).join(u' ').toStdString());
    EXPECT_FALSE(logWhenComplete[3].contains(s("S")));
    EXPECT_EQ(textsOf(handedOut[0]).first(), s("A"));
}

// Covers the states in which a run must refuse: not ended, failed and ended. The hook throws at
// master 3, which the first call does not reach, so the run is still healthy while the first two
// refusals are checked.
TEST_F(GenerationTest, RunThatFailedOrEndedRefusesToGoOn) {
    report.band(BandKind::Detail)->beforePrint = [this] {
        if (id() == s("3")) {
            throw std::runtime_error("hook failed");
        }
    };
    Generator pager = generator();
    Generation failing = pager.start(report);
    failing.generateNextPage();
    EXPECT_THROW(failing.takeDocument(), ReportError) << "not ended yet";
    // Pages count from 0, so completedPages() is the index just past the last one that may be
    // read.
    EXPECT_THROW(failing.page(failing.completedPages()), ReportError) << "the page being filled";
    EXPECT_THROW(
        {
            while (!failing.finished()) {
                failing.generateNextPage();
            }
        },
        std::runtime_error);
    // The hook's own exception came through unchanged above; from then on the run answers with a
    // ReportError instead of resuming halfway through a row.
    EXPECT_THROW(failing.generateNextPage(), ReportError);

    // With the hook removed, the same generator and report can start a new run: the failure
    // belongs to the Generation and not to the Generator.
    report.band(BandKind::Detail)->beforePrint = nullptr;
    Generation ending = pager.start(report);
    while (!ending.finished()) {
        ending.generateNextPage();
    }
    EXPECT_THROW(ending.generateNextPage(), ReportError);
    // A missing master pipeline is reported by start() itself, before a page is asked for.
    report.masterPipeline = nullptr;
    EXPECT_THROW(pager.start(report), ReportError);
}

// The run stops in the middle of master 2's band (its readings fill pages 1 to 3): what a hook throws when
// the run goes on there reaches the caller as it does in a run in one go, and a run left there ends cleanly.
TEST_F(GenerationTest, ARunStoppedInsideABandFailsOrIsDroppedCleanly) {
    int reprints = 0;
    report.groups().front()->header()->beforePrint = [&] {
        if (id() == s("2") && ++reprints == 2) {
            throw std::runtime_error("reprinted header failed");
        }
    };
    Generator pager = generator();
    Generation failing = pager.start(report);
    failing.generateNextPage();
    EXPECT_EQ(failing.completedPages(), 1);
    EXPECT_THROW(failing.generateNextPage(), std::runtime_error) << "on page 3, placing master 2's readings";
    EXPECT_THROW(failing.generateNextPage(), ReportError);

    report.groups().front()->header()->beforePrint = nullptr;
    {
        Generation dropped = pager.start(report);
        dropped.generateNextPage();
        EXPECT_EQ(dropped.completedPages(), 1);
    }
    Generation whole = pager.start(report);
    while (!whole.finished()) {
        whole.generateNextPage();
    }
    EXPECT_EQ(whole.completedPages(), 6);
}

}  // namespace
}  // namespace r10::report
