// The band layouter on its own: one occurrence of a band laid out, with the hooks it fires and the subreports
// it runs through their pipelines, before anything is placed on a page.
#include "platform/report/layout/BandLayouter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/report/template/DBCalc.h"
#include "platform/report/template/DBText.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/MemoryPipeline.h"
#include "platform/report/template/Region.h"
#include "platform/report/template/ReportError.h"
#include "platform/report/template/Shape.h"
#include "platform/report/template/SubReport.h"
#include "platform/report/template/SystemVariable.h"
#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

using Strings = std::vector<std::string>;

// Keeps only the text runs, in the order of `items`. Boxes, rules and pictures are skipped, so a
// comparison through this helper says nothing about them.
Strings textsOf(const std::vector<Primitive>& items) {
    Strings texts;
    for (const Primitive& item : items) {
        if (const auto* run = std::get_if<TextRun>(&item)) {
            texts.push_back(run->text.toStdString());
        }
    }
    return texts;
}

// The bands of a laid subreport in the order they print.
Strings partsOf(const LaidBand& band) {
    // The order within a subreport comes from this function, which reads the fields one by one, so
    // a comparison shows which bands were laid out and how many rows; the hook log is what shows
    // the running order. Several subreports would follow one another without a separator.
    Strings parts;
    for (const LaidSubReport& sub : band.subReports) {
        if (sub.title) {
            parts.emplace_back("title");
        }
        if (sub.columnHeader) {
            parts.emplace_back("header");
        }
        for (std::size_t row = 0; row < sub.rows.size(); ++row) {
            parts.emplace_back("row");
        }
        if (sub.columnFooter) {
            parts.emplace_back("footer");
        }
        if (sub.summary) {
            parts.emplace_back("summary");
        }
    }
    return parts;
}

// Fixture with one pipeline `items` of a single column N, a host band 10 high, and a log that the
// hooks append to while a layout runs. A test fills `items`, adds components to `host`, calls the
// layouter and then compares the laid band or the log.
class BandLayouterTest : public ::testing::Test {
protected:
    // Rows numbered 1 to `count` in the field N.
    static std::vector<QVariantList> numbers(int count) {
        // A count of 0 never enters the loop and gives no rows, which is how the cases without
        // data are made; 3 gives the rows 1, 2 and 3.
        std::vector<QVariantList> rows;
        for (int n = 1; n <= count; ++n) {
            rows.push_back({n});
        }
        return rows;
    }

    // Records `what` with the row of `items` the band's hook sees ("none" when it is on no row).
    void recordsHook(Band& band, const char* what) {
        // The row is read when the hook fires, not when it is set, so the log shows where the
        // pipeline stood at that moment. `eof()` is asked first so that no value is read when
        // there is no row. Only the pointer `what` is captured, so the text must outlive the band,
        // as the literals passed here do.
        band.beforePrint = [this, what] {
            hooks.push_back(
                std::string(what) + " " +
                (items.eof() ? "none" : items.value(QStringLiteral("N")).toString().toStdString()));
        };
    }

    // Members are built in the order they are declared, so `metrics` and `formatter` must stay
    // above `layouter`, which is constructed from them.
    TextMetrics metrics;
    ValueFormatter formatter{FormatConventions()};
    BandLayouter layouter{metrics, formatter};
    MemoryPipeline items{QStringLiteral("items"), {QStringLiteral("N")}};
    Band host{QStringLiteral("host"), 10};
    Strings hooks;
};

// One bit for each optional band, so a case can combine them: Every is 1 + 2 + 4 + 8 = 15. The
// detail band has no bit because the test adds it in every case.
enum Bands : unsigned { DetailOnly = 0, Title = 1, Header = 2, Footer = 4, Summary = 8, Every = 15 };

// One run of a subreport: the input is the row count, the optional bands and the visibility; the
// expectation is the hook log and the laid parts.
struct RunCase {
    const char* name;
    int rows;
    unsigned bands;  // besides the detail band
    bool visible;
    Strings hooks;  // with the row each hook sees
    Strings parts;  // what is laid out, in print order
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct. It has to stay in the namespace of RunCase to be found.
void PrintTo(const RunCase& row, std::ostream* out) {
    *out << row.name;
}

class SubReportRun : public BandLayouterTest, public ::testing::WithParamInterface<RunCase> {};

// Builds one subreport from the case, lays the host out once and compares two results: the hooks
// that fired, with their rows, and the bands that were kept. A hook fired twice or on the wrong
// row shows only in the first, a band missing from the result only in the second.
TEST_P(SubReportRun, FiresEveryHookOnceInPrintOrder) {
    const RunCase& c = GetParam();
    items.setRows(numbers(c.rows));
    // Logs no row, since the host band does not belong to the subreport's pipeline. Every expected
    // log therefore starts with a plain "band", even when the subreport prints nothing.
    host.beforePrint = [this] { hooks.emplace_back("band"); };
    SubReport& sub = host.add<SubReport>(QStringLiteral("items"));
    sub.pipeline = &items;
    sub.visible = c.visible;
    const struct {
        Bands flag;
        BandKind kind;
        const char* name;
    } optional[] = {{Title, BandKind::Title, "title"},
                    {Header, BandKind::ColumnHeader, "header"},
                    {Footer, BandKind::ColumnFooter, "footer"},
                    {Summary, BandKind::Summary, "summary"}};
    for (const auto& band : optional) {
        // The detail band is added after these, so with all bits set the order of adding is title,
        // header, footer, summary, detail. The expected log has the details between header and
        // footer, which shows that the order follows the kind of band and not the order of adding.
        if (c.bands & band.flag) {
            recordsHook(sub.addBand(band.kind, QString::fromLatin1(band.name), 5), band.name);
        }
    }
    recordsHook(sub.addBand(BandKind::Detail, QStringLiteral("detail"), 5), "detail");

    const LaidBand laid = layouter.layout(host);

    EXPECT_EQ(hooks, c.hooks);
    EXPECT_EQ(partsOf(laid), c.parts);
}

// With two rows, title and header see row 1, the details see 1 and 2, and footer and summary see
// 2. Without rows the column header and footer drop out while title and summary stay. In the
// hidden case the host's own hook still fires.
INSTANTIATE_TEST_SUITE_P(
    SubReports, SubReportRun,
    ::testing::Values(
        // The footer and the summary see the last row, as the pipeline is still on it.
        RunCase{"EveryBandAroundTwoRows",
                2,
                Every,
                true,
                {"band", "title 1", "header 1", "detail 1", "detail 2", "footer 2", "summary 2"},
                {"title", "header", "row", "row", "footer", "summary"}},
        RunCase{"EveryBandAroundOneRow",
                1,
                Every,
                true,
                {"band", "title 1", "header 1", "detail 1", "footer 1", "summary 1"},
                {"title", "header", "row", "footer", "summary"}},
        RunCase{"DetailOnly",
                3,
                DetailOnly,
                true,
                {"band", "detail 1", "detail 2", "detail 3"},
                {"row", "row", "row"}},
        // A table with nothing to list still shows its heading and its total.
        RunCase{"NoRowsPrintTitleAndSummaryWithTheirHooks",
                0,
                Every,
                true,
                {"band", "title none", "summary none"},
                {"title", "summary"}},
        RunCase{"NoRowsAndOnlyADetailBandPrintNothing", 0, DetailOnly, true, {"band"}, {}},
        RunCase{"HiddenPrintsNothingAndFiresNothing", 2, Every, false, {"band"}, {}}),
    r10::test::RowName());

// One way to make a valid subreport unusable, with the exact message expected for it.
struct RefusalCase {
    const char* name;
    // Gets the finished setup just before the layout, and may change it at once or set a hook that
    // changes it during the layout.
    std::function<void(Band& host, SubReport& sub, Pipeline& items)> spoil;
    const char* message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedSubReport : public BandLayouterTest, public ::testing::WithParamInterface<RefusalCase> {};

// The setup is complete and has two rows before `spoil` runs, so the error can only come from what
// the case changed.
TEST_P(RefusedSubReport, IsAReportErrorNamingIt) {
    items.setRows(numbers(2));
    SubReport& sub = host.add<SubReport>(QStringLiteral("items"));
    sub.pipeline = &items;
    sub.addBand(BandKind::Detail, QStringLiteral("detail"), 5);
    GetParam().spoil(host, sub, items);
    try {
        layouter.layout(host);
        // Reached only when the layout returned without an error. An exception of another type is
        // not caught here, and GoogleTest reports it as a failure of the test.
        FAIL() << "laid out";
    } catch (const ReportError& e) {
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SubReports, RefusedSubReport,
    ::testing::Values(RefusalCase{"WithoutPipeline",
                                  [](Band&, SubReport& sub, Pipeline&) { sub.pipeline = nullptr; },
                                  "subreport items has no pipeline"},
                      RefusalCase{"WithoutDetailBand",
                                  [](Band& host, SubReport&, Pipeline& items) {
                                      // The new subreport gets a pipeline, so the detail band is
                                      // the only thing it lacks. The intact "items" stays beside
                                      // it, so the message also has to name the right one of the
                                      // two.
                                      host.add<SubReport>(QStringLiteral("bare")).pipeline = &items;
                                  },
                                  "subreport bare has no detail band"},
                      RefusalCase{"ColumnsEmptiedByTheBandsHook",
                                  [](Band& host, SubReport& sub, Pipeline&) {
                                      // The columns are still there when the layout starts and go
                                      // only once the host's hook fires, so a check made before
                                      // the hook would not notice that they are gone.
                                      host.beforePrint = [&sub] { sub.columnLefts.clear(); };
                                  },
                                  "subreport items has no column positions"}),
    r10::test::RowName());

// The hook changes the caption from "design" to "lote 7", and the new text can appear only if the
// hook runs before the label is read.
TEST_F(BandLayouterTest, FiresTheBandsHookBeforeItsComponentsAndKeepsTheirOrder) {
    Label& first = host.add<Label>(QStringLiteral("first"));
    first.caption = QStringLiteral("design");
    first.geometry = QRectF(1, 1, 30, 5);
    Shape& frame = host.add<Shape>(QStringLiteral("frame"));
    frame.geometry = QRectF(0, 0, 50, 10);
    // Sends the box to the `stretching` list, apart from the fixed primitives, although it was
    // added between the two labels.
    frame.stretchWithBand = true;
    Label& second = host.add<Label>(QStringLiteral("second"));
    second.caption = QStringLiteral("fixo");
    second.geometry = QRectF(1, 6, 30, 5);
    host.beforePrint = [&first] { first.caption = QStringLiteral("lote 7"); };

    const LaidBand laid = layouter.layout(host);

    // The height given to the band, even though the second label reaches down to 6 + 5 = 11.
    EXPECT_EQ(laid.designHeight, 10);
    EXPECT_EQ(textsOf(laid.primitives.fixed), (Strings{"lote 7", "fixo"}));
    // Must stop the test on an empty list, because `front()` below is undefined on one.
    ASSERT_EQ(laid.primitives.stretching.size(), 1u) << "the box that stretches with the band";
    EXPECT_EQ(std::get<Box>(laid.primitives.stretching.front()).rect, QRectF(0, 0, 50, 10));
}

// The subreport added first lies lower on the band (top 20) than the second (top 5), so running
// order and placing order differ and can be told apart.
TEST_F(BandLayouterTest, RunsSubreportsInTheirOrderAndPlacesThemByTheirTops) {
    items.setRows(numbers(1));
    MemoryPipeline other(QStringLiteral("other"), {QStringLiteral("N")}, {{7}});
    SubReport& lower = host.add<SubReport>(QStringLiteral("lower"));
    lower.geometry = QRectF(0, 20, 100, 0);
    lower.pipeline = &items;
    recordsHook(lower.addBand(BandKind::Detail, QStringLiteral("detail"), 5), "lower");
    SubReport& upper = host.add<SubReport>(QStringLiteral("upper"));
    upper.geometry = QRectF(0, 5, 100, 0);
    upper.pipeline = &other;
    // `recordsHook` reads `items`, which this subreport does not run through, so its hook logs a
    // plain name.
    upper.addBand(BandKind::Detail, QStringLiteral("detail"), 5).beforePrint = [this] {
        hooks.emplace_back("upper");
    };

    const LaidBand laid = layouter.layout(host);

    // Hooks follow the order of adding, while the laid subreports below are sorted by their top:
    // 5, then 20.
    EXPECT_EQ(hooks, (Strings{"lower 1", "upper"}));
    ASSERT_EQ(laid.subReports.size(), 2u);
    EXPECT_EQ(laid.subReports[0].design.top(), 5);
    EXPECT_EQ(laid.subReports[1].design.top(), 20);
}

// Lays the same host out twice. Each time the sum must be 1 + 2 + 3 = 6; a total carried over
// would print 12 the second time. The pipeline also has to go back to its first row, as nothing
// here rewinds it between the two layouts.
TEST_F(BandLayouterTest, SumsStartAgainForEveryOccurrenceOfTheirSubreport) {
    items.setRows(numbers(3));
    SubReport& sub = host.add<SubReport>(QStringLiteral("items"));
    sub.pipeline = &items;
    sub.addBand(BandKind::Detail, QStringLiteral("detail"), 5);
    DBCalc& total =
        sub.addBand(BandKind::Summary, QStringLiteral("summary"), 5).add<DBCalc>(QStringLiteral("total"));
    total.pipeline = &items;
    total.field = QStringLiteral("N");
    total.geometry = QRectF(0, 0, 30, 5);

    for (int occurrence = 1; occurrence <= 2; ++occurrence) {
        const LaidBand laid = layouter.layout(host);
        ASSERT_EQ(laid.subReports.size(), 1u);
        ASSERT_TRUE(laid.subReports[0].summary.has_value());
        EXPECT_EQ(textsOf(laid.subReports[0].summary->primitives.fixed), Strings{"6"})
            << "occurrence " << occurrence;
    }
}

// The sum over no rows is a zero that prints, and a field of the title, read on no row, prints nothing.
TEST_F(BandLayouterTest, AnEmptySubreportsTitlePrintsNoFieldAndItsSumPrintsZero) {
    // The same template is laid out with the rows 1 and 2 and then with none, so the two results
    // differ only through the data.
    items.setRows(numbers(2));
    SubReport& sub = host.add<SubReport>(QStringLiteral("items"));
    sub.pipeline = &items;
    Band& title = sub.addBand(BandKind::Title, QStringLiteral("title"), 5);
    Label& heading = title.add<Label>(QStringLiteral("heading"));
    heading.caption = QStringLiteral("Quantidade");
    heading.geometry = QRectF(0, 0, 30, 5);
    DBText& first = title.add<DBText>(QStringLiteral("first"));
    first.pipeline = &items;
    first.field = QStringLiteral("N");
    first.geometry = QRectF(40, 0, 30, 5);
    sub.addBand(BandKind::Detail, QStringLiteral("detail"), 5);
    DBCalc& total =
        sub.addBand(BandKind::Summary, QStringLiteral("summary"), 5).add<DBCalc>(QStringLiteral("total"));
    total.pipeline = &items;
    total.field = QStringLiteral("N");
    total.geometry = QRectF(0, 0, 30, 5);

    const LaidBand withRows = layouter.layout(host);
    // Empties the pipeline the components already point to. `withRows` is compared only after
    // this, so it must hold its finished texts and not read the pipeline again.
    items.setRows({});
    const LaidBand withoutRows = layouter.layout(host);

    ASSERT_EQ(withRows.subReports.size(), 1u);
    EXPECT_EQ(textsOf(withRows.subReports[0].title->primitives.fixed), (Strings{"Quantidade", "1"}));
    EXPECT_EQ(textsOf(withRows.subReports[0].summary->primitives.fixed), Strings{"3"});
    ASSERT_EQ(withoutRows.subReports.size(), 1u);
    // The optionals must hold a band before they are dereferenced below.
    ASSERT_TRUE(withoutRows.subReports[0].title.has_value());
    ASSERT_TRUE(withoutRows.subReports[0].summary.has_value());
    // A single entry: the field adds no text run at all, not one with an empty text.
    EXPECT_EQ(textsOf(withoutRows.subReports[0].title->primitives.fixed), Strings{"Quantidade"});
    EXPECT_EQ(textsOf(withoutRows.subReports[0].summary->primitives.fixed), Strings{"0"});
}

// The region stands between two sums of the band, so its inner sum has to come out at the region's
// place, not after the band's own. The label is there to be left out.
TEST_F(BandLayouterTest, SumsOfABandIncludeThoseInItsRegionsInPrintOrder) {
    DBCalc& before = host.add<DBCalc>(QStringLiteral("before"));
    Region& region = host.add<Region>(QStringLiteral("region"));
    DBCalc& inside = region.add<DBCalc>(QStringLiteral("inside"));
    host.add<Label>(QStringLiteral("label"));
    DBCalc& after = host.add<DBCalc>(QStringLiteral("after"));

    // Compares addresses, so the result must point to the band's own components and not to copies.
    // A null band gives an empty list, so a caller may pass a band that does not exist.
    EXPECT_EQ(BandLayouter::sumsOf(&host), (std::vector<DBCalc*>{&before, &inside, &after}));
    EXPECT_TRUE(BandLayouter::sumsOf(nullptr).empty());
}

// Lays the same band out under two settings, which shows that page and time are read anew at each
// layout and not kept from the first.
TEST_F(BandLayouterTest, SystemVariablesPrintThePageAndTimeSet) {
    SystemVariable& page = host.add<SystemVariable>(QStringLiteral("page"));
    page.kind = SystemVariable::Kind::PageNumberDescriptive;
    page.geometry = QRectF(0, 0, 30, 5);
    SystemVariable& date = host.add<SystemVariable>(QStringLiteral("date"));
    // Here "mm" prints the month: 15 December gives 12, where the minutes of 8:00 would give 00.
    date.displayFormat = QStringLiteral("dd/mm/yyyy");
    date.geometry = QRectF(40, 0, 30, 5);

    // Has to come before the layout, since the texts are made while the band is laid out.
    layouter.setPage(3, QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
    EXPECT_EQ(textsOf(layouter.layout(host).primitives.fixed), (Strings{"Página 3", "15/12/2026"}));
    layouter.setPage(4, QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
    EXPECT_EQ(textsOf(layouter.layout(host).primitives.fixed), (Strings{"Página 4", "16/12/2026"}));
}

}  // namespace
}  // namespace r10::report
