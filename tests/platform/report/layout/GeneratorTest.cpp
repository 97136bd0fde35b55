/*
 * Checks the report generator by building small templates in memory, running them, and comparing
 * the resulting pages with expected texts, positions and hook logs. A test typically fills a
 * pipeline with rows, hangs bands and items on a Report, calls generate, and reads the Document
 * back through helpers such as pageTexts and runOf. Templates keep the addresses of pipelines, and
 * hooks capture locals by reference, so both must stay alive until generate returns. Page sizes
 * and band heights are round millimetre values, so the expected page breaks can be worked out by
 * hand.
 */
#include "platform/report/layout/Generator.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/report/template/DBCalc.h"
#include "platform/report/template/DBText.h"
#include "platform/report/template/Image.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/Line.h"
#include "platform/report/template/Region.h"
#include "platform/report/template/ReportError.h"
#include "platform/report/template/Shape.h"
#include "platform/report/template/SubReport.h"
#include "platform/report/template/SystemVariable.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

using testing::LinkedPipeline;
using testing::pageTexts;
using testing::runOf;

// Decodes as UTF-8, so accented literals such as "Página" compare equal to the generated text.
QString s(const char* text) {
    return QString::fromUtf8(text);
}
QStringList list(std::initializer_list<const char*> texts) {
    QStringList result;
    for (const char* text : texts) {
        result.append(s(text));
    }
    return result;
}

// With these separators 7.5 in a two-decimal format prints as 7,50, which is the form the expected
// texts use.
FormatConventions brazil() {
    FormatConventions conventions;
    conventions.decimalSeparator = QLatin1Char(',');
    conventions.thousandSeparator = QLatin1Char('.');
    return conventions;
}

// The clock is a lambda that returns a fixed moment, so a printed date does not depend on when the
// test runs. The report is taken by reference and can be generated again, as the hook order test
// does.
Document generate(Report& report) {
    return Generator(brazil(), [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 30)); }).generate(report);
}

// A square page of 100 mm with no margins, so band positions are easy to follow.
void smallPage(Report& report, double height = 100.0) {
    // Height is the only dimension a test varies: at 50 mm and with no other bands, five rows of
    // 10 mm fill a page.
    report.page.paperMm = QSizeF(100.0, height);
    report.page.marginsMm = QMarginsF(0, 0, 0, 0);
}

// Binds a text to one field of a pipeline and returns it, so a test can go on to set wrapping,
// alignment or a print hook. The default box starts 1 mm in from the band's corner, and that
// offset reappears in expected positions, such as x = 51 in a column placed at 50.
DBText& dataText(Band& band, const char* name, Pipeline& pipeline, const char* field,
                 QRectF box = {1, 1, 40, 5}) {
    DBText& text = band.add<DBText>(s(name));
    text.pipeline = &pipeline;
    text.field = s(field);
    text.geometry = box;
    return text;
}

// The caption doubles as the item's name. Tests that need another text overwrite the caption
// afterwards and leave the name as it was.
Label& label(Band& band, const char* caption, QRectF box = {1, 1, 40, 5}) {
    Label& added = band.add<Label>(s(caption));
    added.caption = s(caption);
    added.geometry = box;
    return added;
}

// The default box has no height, so the room a subreport takes comes from the rows it prints.
// Column positions are left as SubReport sets them, and tests that need several columns assign
// their own.
SubReport& subReport(Band& band, Pipeline& pipeline, QRectF box = {0, 0, 100, 0}) {
    SubReport& sub = band.add<SubReport>(QStringLiteral("sub"));
    sub.pipeline = &pipeline;
    sub.geometry = box;
    return sub;
}

// Master rows (ID, GRP) and detail rows (ID, N) linked by ID.
struct MasterDetail {
    // Must stay declared before detail: members are initialised in declaration order, and the
    // detail's constructor is handed this master.
    MemoryPipeline master{QStringLiteral("master"), list({"ID", "GRP"}), {}};
    LinkedPipeline detail;

    MasterDetail(std::vector<QVariantList> masterRows, std::vector<QVariantList> detailRows)
        : detail(QStringLiteral("detail"), list({"ID", "N"}), std::move(detailRows), master,
                 QStringLiteral("ID")) {
        // The master is still empty while the detail is being linked to it; its rows arrive only
        // here, before any report runs.
        master.setRows(std::move(masterRows));
    }
};

// Three master rows in two groups (A, A, B) give one full trace of the run. Row 2 has no detail
// rows, which separates hooks that fire per printed row from those that fire per subreport run.
TEST(Generator, FiresTheHooksInTheDocumentedOrder) {
    MasterDetail data({{1, "A"}, {2, "A"}, {3, "B"}}, {{1, 10}, {1, 11}, {3, 30}});
    QStringList log;
    auto record = [&log](QString entry) { log.append(std::move(entry)); };
    // Reads the master's current row at the moment a hook fires, so the log also shows where the
    // cursor stood. "GF 2" means the footer of group A still sees its last row, not row 3, which
    // caused the break.
    auto masterId = [&] { return data.master.value(QStringLiteral("ID")).toString(); };

    Report report(QStringLiteral("hooks"));
    report.masterPipeline = &data.master;
    report.beforePrint = [&] { record(s("report")); };
    report.addBand(BandKind::PageHeader, s("header"), 10).beforePrint = [&] { record(s("PH")); };
    report.addBand(BandKind::PageFooter, s("footer"), 10).beforePrint = [&] { record(s("PF")); };
    // The field is written "grp" while the column is "GRP". The expected break between rows 2 and
    // 3 therefore also relies on field names matching regardless of case.
    Group& group = report.addGroup(s("group"), s("grp"));
    group.addHeader(s("gh"), 5).beforePrint = [&] { record("GH " + masterId()); };
    group.addFooter(s("gf"), 5).beforePrint = [&] { record("GF " + masterId()); };
    Band& detail = report.addBand(BandKind::Detail, s("detail"), 5);
    detail.beforePrint = [&] { record("D " + masterId()); };
    SubReport& sub = subReport(detail, data.detail);
    Band& subDetail = sub.addBand(BandKind::Detail, s("subDetail"), 5);
    subDetail.beforePrint = [&] { record("SD " + data.detail.value(s("N")).toString()); };
    // Logged by the text itself, after its band: each "SD" entry is directly followed by the "T"
    // entry of the same row.
    dataText(subDetail, "n", data.detail, "N").onPrint = [&] {
        record("T " + data.detail.value(s("N")).toString());
    };
    // A band of zero height still counts as printed, so its hook is expected in the log.
    sub.addBand(BandKind::Summary, s("subSummary"), 0).beforePrint = [&] { record("SS " + masterId()); };
    report.addBand(BandKind::Summary, s("summary"), 5).beforePrint = [&] { record("S " + masterId()); };

    const Document document = generate(report);

    // The page footer's "PF" comes last because it fires when the page is closed, after the
    // summary. With a single page there is one "PH" and one "PF".
    EXPECT_EQ(document.pages.size(), 1u);
    // Master row 2 has no detail rows: its subreport's summary still fires.
    EXPECT_EQ(log, list({"report", "PH",   "GH 1", "D 1", "SD 10", "T 10", "SD 11", "T 11", "SS 1", "D 2",
                         "SS 2",   "GF 2", "GH 3", "D 3", "SD 30", "T 30", "SS 3",  "GF 3", "S 3",  "PF"}));

    // Clearing first makes the size count the second run alone. It must equal the 20 entries
    // listed above, so nothing carried over from the first run may suppress or repeat a hook.
    log.clear();
    generate(report);
    EXPECT_EQ(log.size(), 20) << "a second run fires every hook again, once";
}

// Header and footer take 20 of the 100 mm, leaving 80 for the body. The group header and three
// rows use 10 + 3 × 20 = 70, so row 4 opens page 2. Group B starts page 3 although page 2 has room
// left, and the summary gets page 4 to itself.
TEST(Generator, StartsGroupsOnNewPagesAndReprintsTheirHeaders) {
    MemoryPipeline master(s("master"), list({"ID", "GRP"}),
                          {{1, "A"}, {2, "A"}, {3, "A"}, {4, "A"}, {5, "A"}, {6, "B"}});
    QStringList hooks;
    auto masterId = [&] { return master.value(s("ID")).toString(); };

    Report report(s("groups"));
    smallPage(report);
    report.masterPipeline = &master;
    report.summaryOnNewPage = true;
    Band& header = report.addBand(BandKind::PageHeader, s("header"), 10);
    label(header, "H");
    header.beforePrint = [&] { hooks.append(s("PH")); };
    Band& footer = report.addBand(BandKind::PageFooter, s("footer"), 10);
    footer.add<SystemVariable>(s("page")).kind = SystemVariable::Kind::PageNumberDescriptive;
    footer.beforePrint = [&] { hooks.append(s("PF")); };
    Group& group = report.addGroup(s("group"), s("GRP"));
    group.startOnNewPage = true;
    group.reprintHeaderOnNewPage = true;
    Band& groupHeader = group.addHeader(s("gh"), 10);
    // The header prints a field of the current master row, so a reprinted header shows the group
    // of the row that opens the new page.
    dataText(groupHeader, "grp", master, "GRP");
    groupHeader.beforePrint = [&] { hooks.append("GH " + masterId()); };
    Band& groupFooter = group.addFooter(s("gf"), 10);
    label(groupFooter, "total");
    groupFooter.beforePrint = [&] { hooks.append("GF " + masterId()); };
    dataText(report.addBand(BandKind::Detail, s("detail"), 20), "id", master, "ID");
    label(report.addBand(BandKind::Summary, s("summary"), 10), "resumo");

    const Document document = generate(report);

    // Page 1 has no "total" because group A is still open there. Page 4 has no group header:
    // reprinting applies only while a group continues, not to the summary.
    EXPECT_EQ(pageTexts(document), (std::vector<QStringList>{list({"H", "A", "1", "2", "3", "Página 1"}),
                                                             list({"H", "A", "4", "5", "total", "Página 2"}),
                                                             list({"H", "B", "6", "total", "Página 3"}),
                                                             list({"H", "resumo", "Página 4"})}));
    // "GH 4" shows that a reprinted header fires its hook again, with the cursor already on the
    // row that opens page 2. The closing "PH", "PF" pair belongs to the summary page.
    EXPECT_EQ(hooks,
              list({"PH", "GH 1", "PF", "PH", "GH 4", "GF 5", "PF", "PH", "GH 6", "GF 6", "PF", "PH", "PF"}));
}

TEST(Generator, LimitsTheDetailRowsOfAPage) {
    MemoryPipeline master(s("master"), list({"ID"}), {{1}, {2}, {3}, {4}, {5}});
    Report report(s("rows"));
    smallPage(report);
    report.masterPipeline = &master;
    // Five rows of 5 mm need only 25 of the 100 mm, so the breaks after rows 2 and 4 can come from
    // this limit alone.
    report.maxDetailRowsPerPage = 2;
    dataText(report.addBand(BandKind::Detail, s("detail"), 5), "id", master, "ID");

    EXPECT_EQ(pageTexts(generate(report)),
              (std::vector<QStringList>{list({"1", "2"}), list({"3", "4"}), list({"5"})}));
}

// The group header takes 10 mm and the column header another 10, leaving 80 mm, or eight rows, in
// each column. So r1 to r8 go left, r9 to r16 go right, and r17 to r20 continue on page 2.
TEST(Generator, FillsTwoColumnsThenContinuesWithHeadersOnTheNextPage) {
    std::vector<QVariantList> rows;
    for (int n = 1; n <= 20; ++n) {
        rows.push_back({1, QStringLiteral("r%1").arg(n)});
    }
    // One master row owns the 20 detail rows, so the page break falls inside a single subreport
    // run, not between two master rows.
    MasterDetail data({{1, "A"}}, rows);
    Report report(s("columns"));
    smallPage(report);
    report.masterPipeline = &data.master;
    Group& group = report.addGroup(s("group"), s("GRP"));
    group.reprintHeaderOnNewPage = true;
    label(group.addHeader(s("gh"), 10), "Grupo");
    SubReport& sub = subReport(report.addBand(BandKind::Detail, s("detail"), 0), data.detail);
    sub.columnLefts = {0, 50};
    label(sub.addBand(BandKind::ColumnHeader, s("ch"), 10), "Hdr");
    dataText(sub.addBand(BandKind::Detail, s("row"), 10), "n", data.detail, "N");

    const Document document = generate(report);

    ASSERT_EQ(document.pages.size(), 2u);
    const std::vector<QStringList> texts = pageTexts(document);
    // "Grupo" appears once per page, while "Hdr" appears once per column that is started. Page 2
    // has a single "Hdr" because its four rows never reach the second column.
    EXPECT_EQ(texts[0], list({"Grupo", "Hdr", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "Hdr", "r9",
                              "r10", "r11", "r12", "r13", "r14", "r15", "r16"}));
    EXPECT_EQ(texts[1], list({"Grupo", "Hdr", "r17", "r18", "r19", "r20"}));
    const Page& first = document.pages[0];
    EXPECT_DOUBLE_EQ(runOf(first, s("r1")).baseline.x(), 1.0);
    // The column's position of 50 plus the text box's own offset of 1.
    EXPECT_DOUBLE_EQ(runOf(first, s("r9")).baseline.x(), 51.0);
    // The second column starts level with the first, below the group header, and not at the top of
    // the page.
    EXPECT_DOUBLE_EQ(runOf(first, s("r9")).baseline.y(), runOf(first, s("r1")).baseline.y());
    // Seven steps of 10 mm separate the first row of a column from the eighth.
    EXPECT_NEAR(runOf(first, s("r8")).baseline.y() - runOf(first, s("r1")).baseline.y(), 70.0, 1e-9);
    // Holds because the group header is reprinted: without it the rows on page 2 would start 10 mm
    // higher.
    EXPECT_DOUBLE_EQ(runOf(document.pages[1], s("r17")).baseline.y(), runOf(first, s("r1")).baseline.y());
}

// Five cells in three columns make two lines: 1, 2, 3 and then 4, 5. Columns count from the
// subreport's left edge, so with the box at x = 10 they print at 10, 30 and 50.
TEST(Generator, FillsAcrossThenDown) {
    std::vector<QVariantList> rows;
    for (int n = 1; n <= 5; ++n) {
        rows.push_back({1, n});
    }
    MasterDetail data({{1, "A"}}, rows);
    Report report(s("across"));
    smallPage(report);
    report.masterPipeline = &data.master;
    Band& detail = report.addBand(BandKind::Detail, s("detail"), 5);
    SubReport& sub = subReport(detail, data.detail, {10, 2, 60, 5});
    sub.columnLefts = {0, 20, 40};
    sub.fillOrder = SubReport::FillOrder::AcrossThenDown;
    dataText(sub.addBand(BandKind::Detail, s("cell"), 4), "n", data.detail, "N", {0, 0, 10, 4});
    label(report.addBand(BandKind::Summary, s("summary"), 5), "below");

    const Page page = generate(report).pages.at(0);
    // The distance from the top of a text box to its baseline, taken from the printed page so that
    // the test contains no font measurements. Cell 1 has its top at the subreport's y of 2.
    const double ascent = runOf(page, s("1")).baseline.y() - 2.0;
    EXPECT_EQ(runOf(page, s("3")).baseline, QPointF(50, 2 + ascent));
    // The second line starts one row height lower, at 2 + 4 = 6.
    EXPECT_EQ(runOf(page, s("4")).baseline, QPointF(10, 6 + ascent));
    EXPECT_EQ(runOf(page, s("5")).baseline, QPointF(30, 6 + ascent));
    // The subreport ends at 2 + 2 × 4 = 10, so the band grows from 5 to 10 mm. The summary starts
    // there, and its label sits 1 mm further down.
    EXPECT_DOUBLE_EQ(runOf(page, s("below")).baseline.y(), 10 + 1 + ascent)
        << "the band grew to hold two lines";
}

// One run with two master rows that each own rowsPerMaster detail rows; pages holds the texts
// expected on each page, in print order.
struct KeepCase {
    bool keepTogether;
    int rowsPerMaster;
    std::vector<QStringList> pages;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter in its messages.
void PrintTo(const KeepCase& c, std::ostream* out) {
    *out << (c.keepTogether ? "kept together, " : "flowing, ") << c.rowsPerMaster << " rows per master";
}

class KeepTogetherTest : public ::testing::TestWithParam<KeepCase> {};

// With 10 mm rows on a 50 mm page, five rows fit. The hook log must list each row once and in
// order even when a subreport is moved to the next page, so deciding whether it fits must not fire
// hooks that fire again when it is printed.
TEST_P(KeepTogetherTest, MovesWholeOnlyWhenAFreshPageHoldsItAndNeverRefiresHooks) {
    const KeepCase& c = GetParam();
    std::vector<QVariantList> rows;
    QStringList expectedHooks;
    for (int id = 1; id <= 2; ++id) {
        for (int k = 1; k <= c.rowsPerMaster; ++k) {
            // The tens digit is the master row and the units digit is the position within it, so
            // 23 is the third row of master 2.
            rows.push_back({id, id * 10 + k});
            expectedHooks.append(QString::number(id * 10 + k));
        }
    }
    MasterDetail data({{1, "A"}, {2, "A"}}, rows);
    QStringList hooks;
    Report report(s("keep"));
    smallPage(report, 50);
    report.masterPipeline = &data.master;
    SubReport& sub = subReport(report.addBand(BandKind::Detail, s("detail"), 0), data.detail);
    sub.keepTogether = c.keepTogether;
    Band& row = sub.addBand(BandKind::Detail, s("row"), 10);
    dataText(row, "n", data.detail, "N");
    row.beforePrint = [&] { hooks.append(data.detail.value(s("N")).toString()); };

    EXPECT_EQ(pageTexts(generate(report)), c.pages);
    EXPECT_EQ(hooks, expectedHooks);
}

// Three rows take 30 mm and leave 20. Kept together, the second master's 30 mm move to page 2 as a
// block; flowing, 21 and 22 still fit and only 23 moves. In the third case row 16 leaves 40 mm on
// page 2, and the second block of 60 starts there instead of on a new page.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepTogetherTest,
    ::testing::Values(KeepCase{true, 3, {list({"11", "12", "13"}), list({"21", "22", "23"})}},
                      KeepCase{false, 3, {list({"11", "12", "13", "21", "22"}), list({"23"})}},
                      // Taller than a fresh page: moving would only leave a gap, so it breaks between rows.
                      KeepCase{true,
                               6,
                               {list({"11", "12", "13", "14", "15"}), list({"16", "21", "22", "23", "24"}),
                                list({"25", "26"})}}),
    r10::test::RowName());

// Five rows need 50 mm, but the header leaves only 40 on any page of this group, so four rows
// print and the fifth follows under a reprinted header.
TEST(Generator, KeepsTogetherAgainstAFreshPageWithTheReprintedGroupHeader) {
    std::vector<QVariantList> rows;
    for (int k = 1; k <= 5; ++k) {
        rows.push_back({1, k});
    }
    MasterDetail data({{1, "A"}}, rows);
    Report report(s("keepUnderHeader"));
    smallPage(report, 50);
    report.masterPipeline = &data.master;
    Group& group = report.addGroup(s("group"), s("ID"));
    // The first group must not be preceded by a blank page: the expected pages begin directly with
    // "Grupo".
    group.startOnNewPage = true;
    group.reprintHeaderOnNewPage = true;
    label(group.addHeader(s("gh"), 10), "Grupo");
    SubReport& sub = subReport(report.addBand(BandKind::Detail, s("detail"), 0), data.detail);
    sub.keepTogether = true;
    dataText(sub.addBand(BandKind::Detail, s("row"), 10), "n", data.detail, "N");

    // Five rows fit a page without the header, but every further page of the group starts with it: moving
    // would only leave the header alone on its page.
    EXPECT_EQ(pageTexts(generate(report)),
              (std::vector<QStringList>{list({"Grupo", "1", "2", "3", "4"}), list({"Grupo", "5"})}));
}

// The row's pipeline does hold data for this master, so the empty output comes from the visible
// flag and not from a lack of rows.
TEST(Generator, HiddenSubreportPrintsNothingAndFiresNoHooks) {
    MasterDetail data({{1, "A"}}, {{1, 10}});
    bool fired = false;
    Report report(s("hidden"));
    smallPage(report);
    report.masterPipeline = &data.master;
    SubReport& sub = subReport(report.addBand(BandKind::Detail, s("detail"), 3), data.detail, {0, 1, 100, 5});
    sub.visible = false;
    Band& row = sub.addBand(BandKind::Detail, s("row"), 10);
    dataText(row, "n", data.detail, "N");
    row.beforePrint = [&] { fired = true; };
    label(report.addBand(BandKind::Summary, s("summary"), 5), "fim", {0, 0, 10, 5});

    const Page page = generate(report).pages.at(0);
    EXPECT_EQ(testing::textsOf(page), list({"fim"}));
    EXPECT_FALSE(fired);
    // The summary starts at 3, the band's design height, and its baseline lies within the label's
    // 5 mm box, so below 8. Had the hidden 10 mm row counted, the summary would have started at 1
    // + 10 = 11.
    EXPECT_LT(runOf(page, s("fim")).baseline.y(), 3 + 5) << "the band kept its design height";
}

// Master 1 sums 1 + 2.0 + 4.5 = 7.5 from mixed integer and floating values, and the NULL row adds
// nothing. Master 2 gives 3, not 10.5, so the total must restart with each run of the subreport.
TEST(Generator, SumsASubreportsRowsAfreshForEachRun) {
    MemoryPipeline master(s("master"), list({"ID"}), {{1}, {2}});
    LinkedPipeline detail(s("detail"), list({"ID", "Q"}),
                          {{1, 1}, {1, 2.0}, {1, 4.5}, {1, QVariant()}, {2, 3}}, master, s("ID"));
    Report report(s("sums"));
    smallPage(report);
    report.masterPipeline = &master;
    SubReport& sub = subReport(report.addBand(BandKind::Detail, s("detail"), 0), detail);
    // The row band has no items, yet the sum needs it: it is the band that takes the subreport
    // through its rows.
    sub.addBand(BandKind::Detail, s("row"), 5);
    DBCalc& sum = sub.addBand(BandKind::Summary, s("total"), 5).add<DBCalc>(s("sum"));
    sum.pipeline = &detail;
    // Lower case again, against the column "Q".
    sum.field = s("q");
    sum.geometry = QRectF(0, 0, 30, 5);
    // Inside the pattern the comma marks thousands and the point marks decimals. The printed
    // separators come from the conventions, hence 7,50.
    sum.displayFormat = s("#,0.00");

    EXPECT_EQ(pageTexts(generate(report)).at(0), list({"7,50", "3,00"}));
}

// The subreport starts at 2 and prints three rows of 10 mm, so the band grows from 5 to 32. The
// frame and the rule were drawn for the full 5 mm and must end up covering the full 32.
TEST(Generator, StretchingShapesAndRulesFollowTheBandAsItGrows) {
    MasterDetail data({{1, "A"}}, {{1, 10}, {1, 11}, {1, 12}});
    Report report(s("stretch"));
    smallPage(report);
    report.masterPipeline = &data.master;
    Band& detail = report.addBand(BandKind::Detail, s("detail"), 5);
    Shape& frame = detail.add<Shape>(s("frame"));
    frame.geometry = QRectF(0, 0, 100, 5);
    frame.stretchWithBand = true;
    // Without a fill the frame is an outline only, and the generated Box must carry that absence
    // through.
    frame.fill.reset();
    Line& rule = detail.add<Line>(s("rule"));
    rule.orientation = Line::Orientation::Vertical;
    rule.geometry = QRectF(50, 0, 0, 5);
    rule.stretchWithBand = true;
    SubReport& sub = subReport(detail, data.detail, {0, 2, 100, 3});
    sub.addBand(BandKind::Detail, s("row"), 10);

    const Page page = generate(report).pages.at(0);
    // Only the frame and the rule count here, because the subreport's rows have no items of their
    // own.
    ASSERT_EQ(page.items.size(), 2u);
    EXPECT_EQ(std::get<Box>(page.items[0]).rect, QRectF(0, 0, 100, 32));
    EXPECT_FALSE(std::get<Box>(page.items[0]).fill.has_value());
    EXPECT_EQ(std::get<Rule>(page.items[1]).line, QLineF(50, 0, 50, 32));
}

// Covers four labels: one that grows to the right, one that grows to the left, one shorter than
// its box and one of fixed width. The right-aligned boxes run from 10 to 30, so 30 is the edge
// their text must end on.
TEST(Generator, LabelsGrowToTheirTextAndRightAlignedOnesKeepTheirRightEdge) {
    MemoryPipeline master(s("master"), list({"ID"}), {{1}});
    Report report(s("labels"));
    smallPage(report);
    report.masterPipeline = &master;
    Band& band = report.addBand(BandKind::Detail, s("detail"), 50);
    const QString longText = s("Registro de pH em Meias Carcaças");
    Label& grown = label(band, "left", {10, 0, 5, 5});
    grown.caption = longText;
    Label& anchored = label(band, "right", {10, 10, 20, 5});
    // The trailing space, and the two spaces further down, keep the long captions distinct so that
    // runOf can find each one by its text. The spaces are part of the measured width too.
    anchored.caption = longText + s(" ");
    anchored.style.alignment = Alignment::Right;
    Label& shortRight = label(band, "R10", {10, 20, 20, 5});
    shortRight.style.alignment = Alignment::Right;
    Label& fixed = label(band, "fixed", {10, 30, 20, 5});
    fixed.caption = longText + s("  ");
    fixed.fixedWidth = true;
    fixed.style.alignment = Alignment::Right;

    const Page page = generate(report).pages.at(0);
    const TextMetrics metrics;
    const TextRun left = runOf(page, longText);
    EXPECT_DOUBLE_EQ(left.baseline.x(), 10.0);
    EXPECT_FALSE(left.clip.has_value());
    const TextRun right = runOf(page, longText + s(" "));
    EXPECT_LT(right.baseline.x(), 10.0) << "it grew to the left";
    // Start plus measured width gives the right edge. The metrics are asked with the run's own
    // font, so the check holds whatever font is in use.
    EXPECT_NEAR(right.baseline.x() + metrics.widthMm(right.text, right.font), 30.0, 1e-9);
    const TextRun r10 = runOf(page, s("R10"));
    EXPECT_GT(r10.baseline.x(), 10.0);
    EXPECT_NEAR(r10.baseline.x() + metrics.widthMm(r10.text, r10.font), 30.0, 1e-9);
    EXPECT_EQ(runOf(page, longText + s("  ")).clip, QRectF(10, 30, 20, 5)) << "a fixed-width label clips";
}

// The same long value goes into a wrapping box and a single-line box, followed by a short value.
// Neither box may make the 6 mm band taller, however much text is left over.
TEST(Generator, DataTextsClipAndWrapInsideTheirBoxWithoutGrowingTheBand) {
    MemoryPipeline master(
        s("master"), list({"STATUS"}),
        {{s("Mercado Interno, Lista Trace, Cota Hilton, União Europeia, China")}, {s("curto")}});
    Report report(s("wrap"));
    smallPage(report);
    report.masterPipeline = &master;
    Band& band = report.addBand(BandKind::Detail, s("detail"), 6);
    DBText& wrapped = dataText(band, "wrapped", master, "STATUS", {0, 0, 30, 5});
    wrapped.wordWrap = true;
    wrapped.style.font.pointSize = 6;
    DBText& single = dataText(band, "single", master, "STATUS", {40, 0, 30, 5});
    single.style.font.pointSize = 6;

    const Page page = generate(report).pages.at(0);
    std::vector<TextRun> runs;
    for (const Primitive& item : page.items) {
        // std::get throws if an item is of another kind, so this loop also requires the page to
        // hold nothing but text.
        runs.push_back(std::get<TextRun>(item));
    }
    // Row 1 gives two wrapped lines and one single line, and row 2 gives one run per box: 2 + 1 +
    // 1 + 1 = 5. Index 3 is therefore the first text of the second row.
    ASSERT_EQ(runs.size(), 5u)
        << "two wrapped lines fit, the rest is not printed; one clipped line; next row";
    const TextMetrics metrics;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(runs[i].clip, QRectF(0, 0, 30, 5));
        EXPECT_LE(metrics.widthMm(runs[i].text, runs[i].font), 30.0);
    }
    EXPECT_TRUE(runs[0].text.startsWith(s("Mercado")));
    EXPECT_EQ(runs[2].clip, QRectF(40, 0, 30, 5));
    EXPECT_EQ(runs[2].text, s("Mercado Interno, Lista Trace, Cota Hilton, União Europeia, China"));
    // A clipped run keeps its complete text, and cutting it is left to the clip rectangle.
    // Shortening the string instead would fail here.
    EXPECT_GT(metrics.widthMm(runs[2].text, runs[2].font), 30.0) << "the whole text, clipped by the box";
    EXPECT_DOUBLE_EQ(runs[3].baseline.y() - runs[0].baseline.y(), 6.0)
        << "the next row starts one design height down";
}

// The box spans 10 to 30 and the text is right-aligned, so both the long and the short value must
// end at 30. Neither run may carry a clip, not even the one that would fit the box.
TEST(Generator, AutoSizedDataTextsGrowLikeLabelsInsteadOfClipping) {
    MemoryPipeline master(s("master"), list({"SIF"}), {{s("SIF 1234 - Frigorífico Modelo Ltda")}, {s("S")}});
    Report report(s("autosize"));
    smallPage(report);
    report.masterPipeline = &master;
    DBText& text =
        dataText(report.addBand(BandKind::Detail, s("detail"), 6), "sif", master, "SIF", {10, 0, 20, 5});
    text.autoSize = true;
    text.style.alignment = Alignment::Right;

    const Page page = generate(report).pages.at(0);
    const TextMetrics metrics;
    for (const char* value : {"SIF 1234 - Frigorífico Modelo Ltda", "S"}) {
        const TextRun run = runOf(page, s(value));
        EXPECT_NEAR(run.baseline.x() + metrics.widthMm(run.text, run.font), 30.0, 1e-9) << value;
        EXPECT_FALSE(run.clip.has_value()) << value;
    }
    EXPECT_LT(runOf(page, s("SIF 1234 - Frigorífico Modelo Ltda")).baseline.x(), 10.0)
        << "it grew to the left";
}

// The value is kept as a QVariant because its type matters: a numeric zero and the string "0" are
// expected to behave differently.
struct BlankCase {
    QVariant value;
    bool blankWhenZero;
    const char* expected;  // nullptr: nothing printed
};

// The type name keeps cases apart that would otherwise read the same, such as an int 0 and a
// string "0".
void PrintTo(const BlankCase& c, std::ostream* out) {
    *out << c.value.typeName() << ' ' << (c.value.isNull() ? "NULL" : c.value.toString().toStdString())
         << (c.blankWhenZero ? ", blank when zero" : ", printed as is");
}

class BlankWhenZeroTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankWhenZeroTest, AppliesToNumericZeroOnly) {
    const BlankCase& c = GetParam();
    MemoryPipeline master(s("master"), list({"V"}), {{c.value}});
    Report report(s("blank"));
    smallPage(report);
    report.masterPipeline = &master;
    dataText(report.addBand(BandKind::Detail, s("detail"), 5), "v", master, "V").blankWhenZero =
        c.blankWhenZero;

    // Taking page 0 works even when nothing is printed, because the row's band still produces a
    // page with an empty list of texts.
    const QStringList texts = pageTexts(generate(report)).at(0);
    EXPECT_EQ(texts, c.expected ? QStringList{s(c.expected)} : QStringList());
}

// Zero is blanked as int, double and 64-bit integer, while the string "0" and the number 7 still
// print. The last case is a NULL of type int: it prints nothing although blanking is off, so NULL
// must not be treated as its converted value 0.
INSTANTIATE_TEST_SUITE_P(Cases, BlankWhenZeroTest,
                         ::testing::Values(BlankCase{QVariant(0), true, nullptr},
                                           BlankCase{QVariant(0.0), true, nullptr},
                                           BlankCase{QVariant(qlonglong(0)), true, nullptr},
                                           BlankCase{QVariant(QStringLiteral("0")), true, "0"},
                                           BlankCase{QVariant(7), true, "7"},
                                           BlankCase{QVariant(0), false, "0"},
                                           BlankCase{QVariant(QMetaType::fromType<int>()), false, nullptr}),
                         r10::test::RowName());

TEST(Generator, PrintsTheGenerationTimeAndPicturesScaledToFit) {
    MemoryPipeline master(s("master"), list({"ID"}), {{1}});
    Report report(s("misc"));
    smallPage(report);
    report.masterPipeline = &master;
    Band& band = report.addBand(BandKind::Detail, s("detail"), 50);
    SystemVariable& date = band.add<SystemVariable>(s("date"));
    // Here "mm" stands for the month: the fixed time of 14:30 would give 30 if it were read as
    // minutes, and the expected text has 05.
    date.displayFormat = s("dd/mm/yyyy");
    Image& picture = band.add<Image>(s("logo"));
    picture.geometry = QRectF(0, 10, 40, 40);
    picture.picture = QImage(200, 100, QImage::Format_RGB32);
    picture.picture.fill(Qt::red);

    const Page page = generate(report).pages.at(0);
    EXPECT_EQ(testing::textsOf(page), list({"17/05/2024"}));
    // A 200 × 100 picture in a 40 × 40 box keeps its proportions and becomes 40 × 20. The 20 mm
    // left over are split evenly above and below, which moves its top from 10 to 20.
    EXPECT_EQ(std::get<Picture>(page.items.at(1)).rect, QRectF(0, 20, 40, 20));
}

// The region is shown for row 1 and hidden for row 2, so its label and its shape each appear once
// while the text outside it prints for both rows.
TEST(Generator, RegionsShowOrHideTheirContentTogether) {
    MemoryPipeline master(s("master"), list({"ID"}), {{1}, {2}});
    Report report(s("region"));
    smallPage(report);
    report.masterPipeline = &master;
    Band& band = report.addBand(BandKind::Detail, s("detail"), 5);
    Region& region = band.add<Region>(s("region"));
    region.add<Shape>(s("cell")).geometry = QRectF(10, 0, 20, 4);
    dataText(band, "id", master, "ID");
    // Added after the "id" text, yet expected to print before it: the region's own place in the
    // band decides the order of everything inside it.
    Label& inside = region.add<Label>(s("inside"));
    inside.caption = s("dentro");
    // Assigns the flag in both directions for every row, so the state left by one row never
    // decides the next.
    band.beforePrint = [&] { region.visible = master.value(s("ID")).toInt() == 1; };

    const Page page = generate(report).pages.at(0);
    EXPECT_EQ(testing::textsOf(page), list({"dentro", "1", "2"})) << "drawn in the order added";
    EXPECT_EQ(std::count_if(page.items.begin(), page.items.end(),
                            [](const Primitive& item) { return std::holds_alternative<Box>(item); }),
              1);
}

// Covers three kinds of template: one without a master pipeline, one with a subreport inside a
// region, and one whose text names a field the pipeline lacks. Each must end in a ReportError
// instead of a document.
TEST(Generator, RefusesTemplatesItCannotPrint) {
    MemoryPipeline master(s("master"), list({"ID"}), {{1}});
    Report noMaster(s("none"));
    EXPECT_THROW(generate(noMaster), ReportError);

    Report inRegion(s("region"));
    inRegion.masterPipeline = &master;
    Region& region = inRegion.addBand(BandKind::Detail, s("detail"), 5).add<Region>(s("region"));
    SubReport& sub = region.add<SubReport>(s("sub"));
    sub.pipeline = &master;
    EXPECT_THROW(generate(inRegion), ReportError);

    Report unknownField(s("field"));
    unknownField.masterPipeline = &master;
    dataText(unknownField.addBand(BandKind::Detail, s("detail"), 5), "x", master, "NOPE");
    EXPECT_THROW(generate(unknownField), ReportError);
}

// Where the subreport whose columns are checked sits in the template.
enum class SubReportPlace { Detail, GroupHeader, InsideASubreport };

// One broken set of column positions, the place of its subreport in the template, and the exact
// message the error must carry.
struct ColumnCase {
    const char* name;
    std::vector<double> columnLefts;
    SubReport::FillOrder fillOrder;
    SubReportPlace place;
    bool clearedByTheReportHook;  // the template is sound when the run starts; its hook empties the list
    const char* message;
};

void PrintTo(const ColumnCase& c, std::ostream* out) {
    *out << c.name;
}

class SubReportColumnsTest : public ::testing::TestWithParam<ColumnCase> {};

// Every row, every column is placed at one of the positions: without one, or at one that is no number, the
// template cannot be printed. The template is checked before the run fires anything.
TEST_P(SubReportColumnsTest, RefusesASubreportWithoutUsableColumnPositions) {
    const ColumnCase& c = GetParam();
    MasterDetail data({{1, "A"}}, {{1, "r1"}, {1, "r2"}});
    // A plain pipeline with no link to the master, so the same subreport can be hung in any of the
    // three places.
    MemoryPipeline items(s("items"), list({"N"}), {{"i1"}, {"i2"}});
    Report report(s("columns"));
    smallPage(report);
    report.masterPipeline = &data.master;
    Band& detail = report.addBand(BandKind::Detail, s("detail"), 10);
    // Points at the band that will hold the checked subreport. The default is the report's own
    // detail band, and the other two places replace it.
    Band* host = &detail;
    if (c.place == SubReportPlace::GroupHeader) {
        host = &report.addGroup(s("group"), s("GRP")).addHeader(s("gh"), 10);
    } else if (c.place == SubReportPlace::InsideASubreport) {
        host = &subReport(detail, data.detail).addBand(BandKind::Detail, s("outerRow"), 10);
    }
    SubReport& sub = host->add<SubReport>(s("items"));
    sub.pipeline = &items;
    sub.geometry = QRectF(0, 0, 100, 0);
    // Replaces whatever positions a new SubReport starts with, so an empty list in a case really
    // means no columns.
    sub.columnLefts = c.columnLefts;
    sub.fillOrder = c.fillOrder;
    dataText(sub.addBand(BandKind::Detail, s("row"), 10), "n", items, "N");
    bool runStarted = false;
    report.beforePrint = [&] {
        runStarted = true;
        // The list is sound when the template is checked and empty by the time the subreport
        // prints, so this case needs a second check during the run.
        if (c.clearedByTheReportHook) {
            sub.columnLefts.clear();
        }
    };

    try {
        generate(report);
        // Reached only if no exception was thrown. FAIL also returns from the test, so the check
        // after the handler is skipped.
        FAIL() << "the template was printed";
    } catch (const ReportError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    // For a template broken from the start the hook must not have run, which puts the check ahead
    // of the first hook. Only the case that breaks the list inside the hook may have started the
    // run.
    EXPECT_EQ(runStarted, c.clearedByTheReportHook);
}

// NaN compares false with everything, so a plain range comparison would not single it out; the
// cases call for a real test for finite values.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr auto down = SubReport::FillOrder::DownThenAcross;
constexpr auto across = SubReport::FillOrder::AcrossThenDown;

// Messages count columns from 1, so {0.0, notANumber} reports column 2 and {infinity} reports
// column 1. The cases vary the fill order and the nesting as well, because the same refusal is
// expected in each combination listed.
INSTANTIATE_TEST_SUITE_P(
    Templates, SubReportColumnsTest,
    ::testing::Values(ColumnCase{"NoColumnsDownThenAcross",
                                 {},
                                 down,
                                 SubReportPlace::Detail,
                                 false,
                                 "subreport items has no column positions"},
                      ColumnCase{"NoColumnsAcrossThenDown",
                                 {},
                                 across,
                                 SubReportPlace::Detail,
                                 false,
                                 "subreport items has no column positions"},
                      ColumnCase{"NoColumnsInAGroupHeader",
                                 {},
                                 down,
                                 SubReportPlace::GroupHeader,
                                 false,
                                 "subreport items has no column positions"},
                      ColumnCase{"NoColumnsInsideASubreport",
                                 {},
                                 across,
                                 SubReportPlace::InsideASubreport,
                                 false,
                                 "subreport items has no column positions"},
                      ColumnCase{"ColumnsEmptiedByAHook",
                                 {0.0, 50.0},
                                 down,
                                 SubReportPlace::Detail,
                                 true,
                                 "subreport items has no column positions"},
                      ColumnCase{"PositionNotANumber",
                                 {0.0, notANumber},
                                 across,
                                 SubReportPlace::Detail,
                                 false,
                                 "subreport items: the position of column 2 is not a finite number"},
                      ColumnCase{"PositionInfinite",
                                 {infinity},
                                 down,
                                 SubReportPlace::InsideASubreport,
                                 false,
                                 "subreport items: the position of column 1 is not a finite number"}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::report
