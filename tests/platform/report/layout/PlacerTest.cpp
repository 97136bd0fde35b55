// The placer on its own: laid-out bands in, pages of primitives out, through a pager that records each page.
// Every band of these tables carries one text at its top-left corner, so "r2@50,15" reads "the band r2 was
// placed with its top-left corner at x 50, y 15" and a page is the list of what was put on it, in order.
#include "platform/report/layout/Placer.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// QString::number writes six significant digits by default, so a sum of tenths such as
// 0.30000000000000004 reads "0.3" and the expected strings need not carry binary rounding.
std::string number(double value) {
    return QString::number(value).toStdString();
}

// Turns a primitive into the short string the tables compare. Text gives its baseline, a box its
// corner and size as "box 0,10 60x100", a rule its two ends as "rule 0,10-0,110".
std::string describe(const Primitive& item) {
    if (const auto* run = std::get_if<TextRun>(&item)) {
        return run->text.toStdString() + "@" + number(run->baseline.x()) + "," + number(run->baseline.y());
    }
    if (const auto* box = std::get_if<Box>(&item)) {
        return "box " + number(box->rect.left()) + "," + number(box->rect.top()) + " " +
               number(box->rect.width()) + "x" + number(box->rect.height());
    }
    if (const auto* rule = std::get_if<Rule>(&item)) {
        return "rule " + number(rule->line.x1()) + "," + number(rule->line.y1()) + "-" +
               number(rule->line.x2()) + "," + number(rule->line.y2());
    }
    // Any other kind of primitive is recorded without a position, so a table could tell that it
    // was put on a page but not where.
    return "picture";
}

// Pages from `top` to `bottom`, every one of them kept.
class RecordingPager final : public Pager {
public:
    // The first page is opened here, before any band arrives, so put() has a page to write to from
    // the start and pages_ is never empty.
    RecordingPager(double top, double bottom) : top_(top), bottom_(bottom) {
        y = top;
        pages_.emplace_back();
    }

    double bottom() const override { return bottom_; }
    double freshTop() const override { return top_; }
    // Grants a new page each time it is asked and starts it at the same top. The page left behind
    // is kept even when nothing was put on it, so a needless break shows up as an empty list in
    // the comparison.
    bool breakPage() override {
        pages_.emplace_back();
        y = top_;
        return true;
    }
    // The item is moved by the offset through a PageItems of its own and read back, so what is
    // recorded are page coordinates and not those of the band. Items keep the order in which they
    // were put, and the tables compare that order too.
    void put(const Primitive& item, QPointF offset) override {
        PageItems moved;
        moved.push_back(item, offset);
        pages_.back().push_back(describe(moved.front()));
    }
    // Stands for a real page, not a trial: the tables expect a band of 120 on a page of 90 to be
    // placed at the top and run over the end, where a measuring pager would report that it does
    // not fit.
    bool measuring() const override { return false; }

    const Pages& pages() const { return pages_; }

private:
    double top_;
    double bottom_;
    Pages pages_;
};

// `name` written at the top-left corner of its band.
TextRun caption(const std::string& name) {
    // The baseline keeps its default, so the coordinates recorded for the text are those of the
    // offset the placer passes, which is the band's corner.
    TextRun run;
    run.text = QString::fromStdString(name);
    return run;
}

// A band of `height` with its name written at its top-left corner.
LaidBand text(const std::string& name, double height) {
    // The text goes among the fixed primitives, which do not stretch, and has no part in the
    // band's height: that comes from designHeight alone.
    LaidBand band;
    band.designHeight = height;
    band.primitives.fixed.emplace_back(caption(name));
    return band;
}

// `count` bands named prefix1, prefix2, ... of `height` each.
std::vector<LaidBand> numbered(const char* prefix, int count, double height) {
    std::vector<LaidBand> bands;
    // Counting starts at 1 to match the names in the tables: numbered("r", 3, 10) gives r1, r2 and
    // r3, and a count of 0 gives no bands.
    for (int n = 1; n <= count; ++n) {
        bands.push_back(text(prefix + std::to_string(n), height));
    }
    return bands;
}

// A one-column subreport across the top of its band, of the rows given.
LaidSubReport rowsOf(std::vector<LaidBand> rows) {
    // The design height is 0, so the room such a subreport takes comes from its rows and from any
    // title, summary, column header or footer a case adds.
    LaidSubReport sub;
    sub.design = QRectF(0, 0, 100, 0);
    sub.columnLefts = {0.0};
    sub.rows = std::move(rows);
    return sub;
}

// Replaces the single column with one for each left edge given. The edges count from the left of
// the subreport, not of the page.
LaidSubReport columns(std::vector<double> lefts, LaidSubReport sub) {
    sub.columnLefts = std::move(lefts);
    return sub;
}

// Takes the subreport by value and returns it, as columns() does, so the helpers can be nested in
// one expression.
LaidSubReport keptTogether(LaidSubReport sub) {
    sub.keepTogether = true;
    return sub;
}

// A band of design `height` holding `subs`, and the boxes and rules that stretch with it.
LaidBand holding(double height, std::vector<LaidSubReport> subs, std::vector<Primitive> stretching = {}) {
    // The band gets no text of its own, so it leaves no mark on the page. Its height shows only in
    // where the next band starts, which is why many cases put a band Z below it.
    LaidBand band;
    band.designHeight = height;
    band.subReports = std::move(subs);
    band.primitives.stretching = std::move(stretching);
    return band;
}

// The fold over the comma appends the bands from left to right, so they are placed in the order
// written, and temporaries are moved into the vector instead of copied.
template <class... Bands>
std::vector<LaidBand> bands(Bands&&... each) {
    std::vector<LaidBand> all;
    (all.push_back(std::forward<Bands>(each)), ...);
    return all;
}

// One row of the tables: the page's extent, the bands to place and the pages expected. The bands
// come from a function, so they are built when the test runs and not when the table is registered.
struct PlacingCase {
    const char* name;
    double top;  // of every page
    double bottom;
    std::function<std::vector<LaidBand>()> bands;  // placed one below the other at the left margin
    Pages pages;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const PlacingCase& row, std::ostream* out) {
    *out << row.name;
}

// Shared by the three tables below: plain bands, subreports, and boxes and rules that stretch.
class Placing : public ::testing::TestWithParam<PlacingCase> {};

TEST_P(Placing, PutsEachBandWhereThePageHasRoomForIt) {
    // One pager and one placer serve all the bands of a case. The pager's y carries over from one
    // band to the next, and that is what stacks them.
    RecordingPager pager(GetParam().top, GetParam().bottom);
    Placer placer(pager);
    for (const LaidBand& band : GetParam().bands()) {
        // The recording pager never refuses a page, so placing has to succeed; a failure ends the
        // case here, before an incomplete list of pages is compared.
        ASSERT_TRUE(placer.place(band, 0.0));
    }
    EXPECT_EQ(pager.pages(), GetParam().pages);
}

// Bands without subreports. With pages from 10 to 100, two bands of 40 reach 90 and a third would
// end at 130, so it opens the next page at 10. After the band of 120 the position is 130, past the
// bottom, so C needs a new page as well.
INSTANTIATE_TEST_SUITE_P(
    Bands, Placing,
    ::testing::Values(PlacingCase{"StackDownFromThePageTop",
                                  10,
                                  100,
                                  [] { return bands(text("A", 20), text("B", 30)); },
                                  {{"A@0,10", "B@0,30"}}},
                      PlacingCase{"OneThatDoesNotFitStartsTheNextPage",
                                  10,
                                  100,
                                  [] { return bands(text("A", 40), text("B", 40), text("C", 40)); },
                                  {{"A@0,10", "B@0,50"}, {"C@0,10"}}},
                      // 0.1 + 0.1 + 0.1 is a little more than 0.3 in binary.
                      PlacingCase{"FillingThePageExactlyStayOnIt",
                                  0,
                                  0.3,
                                  [] { return bands(text("A", 0.1), text("B", 0.1), text("C", 0.1)); },
                                  {{"A@0,0", "B@0,0.1", "C@0,0.2"}}},
                      PlacingCase{"TallerThanThePageGoesToAFreshPageAndOverflowsIt",
                                  10,
                                  100,
                                  [] { return bands(text("A", 10), text("B", 120), text("C", 10)); },
                                  {{"A@0,10"}, {"B@0,10"}, {"C@0,10"}}},
                      PlacingCase{"TallerThanThePageFirstLeavesNoBlankPage",
                                  10,
                                  100,
                                  [] { return bands(text("B", 120), text("C", 10)); },
                                  {{"B@0,10"}, {"C@0,10"}}},
                      PlacingCase{"EmptyTakesNoRoom",
                                  10,
                                  100,
                                  [] { return bands(text("A", 10), LaidBand{}, text("B", 10)); },
                                  {{"A@0,10", "B@0,20"}}}),
    r10::test::RowName());

// Bands holding subreports, where the height taken is the larger of the band's design height and
// what its rows reach: three rows of 10 push Z from 10 down to 30, while one row of 10 in a band
// of 50 leaves Z at 50.
INSTANTIATE_TEST_SUITE_P(
    SubReports, Placing,
    ::testing::Values(
        PlacingCase{"RowsGrowTheBandThatHoldsThem",
                    0,
                    100,
                    [] { return bands(holding(10, {rowsOf(numbered("r", 3, 10))}), text("Z", 10)); },
                    {{"r1@0,0", "r2@0,10", "r3@0,20", "Z@0,30"}}},
        PlacingCase{"ShorterThanTheBandLeaveItsDesignHeight",
                    0,
                    100,
                    [] { return bands(holding(50, {rowsOf(numbered("r", 1, 10))}), text("Z", 10)); },
                    {{"r1@0,0", "Z@0,50"}}},
        PlacingCase{"RowsBreakBetweenPages",
                    0,
                    100,
                    [] { return bands(text("A", 60), holding(0, {rowsOf(numbered("r", 5, 10))})); },
                    {{"A@0,0", "r1@0,60", "r2@0,70", "r3@0,80", "r4@0,90"}, {"r5@0,0"}}},
        // Each keeps its design distance (5) to the one above, however far that one grew.
        PlacingCase{"SeveralInOneBandFollowEachOther",
                    0,
                    100,
                    [] {
                        // By design the first ends at 10 and the second starts at 15. The first
                        // grows to 30, so the second starts at 35 and ends at 45. Z follows at 45:
                        // the 5 that the design leaves between the second and the band's bottom at
                        // 30 is not added again.
                        LaidSubReport second = rowsOf(numbered("s", 1, 10));
                        second.design = QRectF(0, 15, 100, 10);
                        LaidSubReport first = rowsOf(numbered("r", 3, 10));
                        first.design = QRectF(0, 0, 100, 10);
                        return bands(holding(30, {first, second}), text("Z", 10));
                    },
                    {{"r1@0,0", "r2@0,10", "r3@0,20", "s1@0,35", "Z@0,45"}}},
        PlacingCase{
            "KeptTogetherMovesToAFreshPageThatHoldsIt",
            0,
            100,
            [] { return bands(text("A", 60), holding(0, {keptTogether(rowsOf(numbered("r", 5, 10)))})); },
            {{"A@0,0"}, {"r1@0,0", "r2@0,10", "r3@0,20", "r4@0,30", "r5@0,40"}}},
        // Moving would only leave a gap: no page holds it whole.
        PlacingCase{
            "KeptTogetherTallerThanAPageBreaksBetweenRows",
            0,
            50,
            [] { return bands(text("A", 30), holding(0, {keptTogether(rowsOf(numbered("r", 6, 10)))})); },
            {{"A@0,0", "r1@0,30", "r2@0,40"}, {"r3@0,0", "r4@0,10", "r5@0,20", "r6@0,30"}}},
        PlacingCase{"ColumnHeaderNeverEndsAPageAlone",
                    0,
                    100,
                    [] {
                        // A leaves 10 free. The header of 5 would fit there alone, but header and
                        // first row need 15, so both move on.
                        LaidSubReport sub = rowsOf(numbered("r", 1, 10));
                        sub.columnHeader = text("H", 5);
                        return bands(text("A", 90), holding(0, {sub}));
                    },
                    {{"A@0,0"}, {"H@0,0", "r1@0,5"}}},
        // Down the first column, then the next; a new page starts again with the first column, each column
        // under its header and over its footer.
        PlacingCase{"DownThenAcrossFillsColumnsThenPages",
                    0,
                    40,
                    [] {
                        // Header and footer take 10 of the 40, which leaves three rows to a
                        // column: 3 + 3 + 1. On the last page the footer follows r7 directly at 15
                        // instead of sitting at the page's bottom, and the unused second column
                        // gets neither header nor footer.
                        LaidSubReport sub = columns({0, 50}, rowsOf(numbered("r", 7, 10)));
                        sub.columnHeader = text("H", 5);
                        sub.columnFooter = text("F", 5);
                        return bands(holding(0, {sub}));
                    },
                    {{"H@0,0", "r1@0,5", "r2@0,15", "r3@0,25", "F@0,35", "H@50,0", "r4@50,5", "r5@50,15",
                      "r6@50,25", "F@50,35"},
                     {"H@0,0", "r7@0,5", "F@0,15"}}},
        PlacingCase{"AcrossThenDownFillsLinesOfColumns",
                    0,
                    100,
                    [] {
                        // Five rows in two columns make lines at 5, 15 and 25, the last one half
                        // full. Both columns still get their footer at 35, below the lowest line.
                        LaidSubReport sub = columns({0, 50}, rowsOf(numbered("r", 5, 10)));
                        sub.fillOrder = SubReport::FillOrder::AcrossThenDown;
                        sub.columnHeader = text("H", 5);
                        sub.columnFooter = text("F", 5);
                        return bands(holding(0, {sub}));
                    },
                    {{"H@0,0", "H@50,0", "r1@0,5", "r2@50,5", "r3@0,15", "r4@50,15", "r5@0,25", "F@0,35",
                      "F@50,35"}}},
        // A table with nothing to list: its heading, then its total, in either fill order.
        PlacingCase{"WithoutRowsTheSummaryFollowsTheTitle",
                    0,
                    100,
                    [] {
                        // No column header or footer is set, so the summary starts right where the
                        // title ends, at 10, and Z where the summary ends, at 15.
                        LaidSubReport sub = rowsOf({});
                        sub.title = text("T", 10);
                        sub.summary = text("S", 5);
                        return bands(holding(0, {sub}), text("Z", 10));
                    },
                    {{"T@0,0", "S@0,10", "Z@0,15"}}},
        PlacingCase{"WithoutRowsAcrossThenDownTheSummaryFollowsTheTitle",
                    0,
                    100,
                    [] {
                        // Even with two columns, title and summary are printed once, at the left
                        // edge.
                        LaidSubReport sub = columns({0, 50}, rowsOf({}));
                        sub.fillOrder = SubReport::FillOrder::AcrossThenDown;
                        sub.title = text("T", 10);
                        sub.summary = text("S", 5);
                        return bands(holding(0, {sub}));
                    },
                    {{"T@0,0", "S@0,10"}}},
        PlacingCase{"WithoutRowsKeptTogetherMovesWhole",
                    0,
                    100,
                    [] {
                        // The title alone would fit below A, from 85 to 95, but the summary would
                        // then end at 105. Kept together, the 20 they need move to the next page.
                        LaidSubReport sub = keptTogether(rowsOf({}));
                        sub.title = text("T", 10);
                        sub.summary = text("S", 10);
                        return bands(text("A", 85), holding(0, {sub}));
                    },
                    {{"A@0,0"}, {"T@0,0", "S@0,10"}}},
        PlacingCase{"AcrossThenDownMovesAWholeLineToTheNextPage",
                    0,
                    25,
                    [] {
                        // A page of 25 holds two lines of 10. The third would end at 30, so r5
                        // starts the next page in the first column.
                        LaidSubReport sub = columns({0, 50}, rowsOf(numbered("r", 5, 10)));
                        sub.fillOrder = SubReport::FillOrder::AcrossThenDown;
                        return bands(holding(0, {sub}));
                    },
                    {{"r1@0,0", "r2@50,0", "r3@0,10", "r4@50,10"}, {"r5@0,0"}}}),
    r10::test::RowName());

// Give it the design height of its band, so that it spans the band from top to bottom before any
// stretching.
Box box(double height) {
    Box box;
    box.rect = QRectF(0, 0, 60, height);
    return box;
}

// Runs down the band's left edge and, like the box, takes the band's design height.
Rule verticalRule(double height) {
    Rule rule;
    rule.line = QLineF(0, 0, 0, height);
    return rule;
}

// A box and a vertical rule that stretch with a band grow with it, and on every further page the band
// reaches they span its part of that page.
INSTANTIATE_TEST_SUITE_P(
    Stretching, Placing,
    ::testing::Values(
        PlacingCase{
            "GrowsWithItsBand",
            0,
            100,
            [] { return bands(holding(10, {rowsOf(numbered("r", 3, 10))}, {box(10)}), text("Z", 10)); },
            {{"r1@0,0", "r2@0,10", "r3@0,20", "box 0,0 60x30", "Z@0,30"}}},
        PlacingCase{"KeepsItsDesignHeightInABandThatDoesNotGrow",
                    0,
                    100,
                    [] { return bands(holding(20, {rowsOf(numbered("r", 1, 10))}, {box(20)})); },
                    {{"r1@0,0", "box 0,0 60x20"}}},
        PlacingCase{
            "FollowsItsBandOntoTheNextPage",
            10,
            110,
            [] {
                // A page from 10 to 110 holds ten of the twelve rows. The box is therefore 100
                // tall on the first page and 20 on the second, where it starts again at the page's
                // top; on both pages it is recorded after the rows it encloses.
                return bands(holding(10, {rowsOf(numbered("r", 12, 10))}, {box(10), verticalRule(10)}));
            },
            {{"r1@0,10", "r2@0,20", "r3@0,30", "r4@0,40", "r5@0,50", "r6@0,60", "r7@0,70", "r8@0,80",
              "r9@0,90", "r10@0,100", "box 0,10 60x100", "rule 0,10-0,110"},
             {"r11@0,10", "r12@0,20", "box 0,10 60x20", "rule 0,10-0,30"}}}),
    r10::test::RowName());

// The offsets add up: 20 for the band, 5 for the subreport within it, and 0 or 30 for the column,
// which gives 25 and 55. The band's own text moves by the 20 alone.
TEST(Placer, ShiftsABandItsSubreportAndItsColumnsByTheLeftEdgeGiven) {
    RecordingPager pager(0, 100);
    LaidSubReport sub = columns({0, 30}, rowsOf(numbered("r", 2, 10)));
    sub.design = QRectF(5, 0, 60, 0);
    // Filling across puts the two rows side by side; filled downwards, both would stand in the
    // first column and the second column's offset would go untested.
    sub.fillOrder = SubReport::FillOrder::AcrossThenDown;
    LaidBand band = holding(10, {sub});
    band.primitives.fixed.emplace_back(caption("A"));
    ASSERT_TRUE(Placer(pager).place(band, 20));
    EXPECT_EQ(pager.pages(), (Pages{{"A@20,0", "r1@25,0", "r2@55,0"}}));
}

struct HeightCase {
    const char* name;
    std::function<LaidBand()> band;
    double height;
};

void PrintTo(const HeightCase& row, std::ostream* out) {
    *out << row.name;
}

class NaturalHeight : public ::testing::TestWithParam<HeightCase> {};

// naturalHeight is static and takes only the band, so no pager is set up and no page limit enters
// the result.
TEST_P(NaturalHeight, IsTheHeightTheBandTakesOnAPageWithoutEnd) {
    EXPECT_DOUBLE_EQ(Placer::naturalHeight(GetParam().band()), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, NaturalHeight,
    ::testing::Values(HeightCase{"WithoutSubreportsItsDesignHeight", [] { return text("A", 12); }, 12},
                      HeightCase{"GrownByItsSubreport",
                                 [] {
                                     // The subreport starts 5 below the band's top and its three
                                     // rows take 30, so the band grows from 10 to 35.
                                     LaidSubReport sub = rowsOf(numbered("r", 3, 10));
                                     sub.design = QRectF(0, 5, 100, 0);
                                     return holding(10, {sub});
                                 },
                                 35},
                      HeightCase{"NotShrunkByAShortSubreport",
                                 [] { return holding(50, {rowsOf(numbered("r", 1, 10))}); }, 50},
                      HeightCase{"TallerThanAnyPage",
                                 [] { return holding(0, {rowsOf(numbered("r", 40, 10))}); }, 400}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::report
