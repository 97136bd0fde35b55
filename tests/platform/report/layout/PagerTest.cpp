// The measuring pager: the room from a top to a bottom on one page, in which the placer tries content to
// learn whether it would fit (a keep-together subreport, a band's natural height) without writing or breaking
// a page.
#include "platform/report/layout/Pager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "platform/report/layout/Placer.h"
#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

LaidBand band(double height) {
    LaidBand laid;
    laid.designHeight = height;
    return laid;
}

// A band holding a subreport of `rows` rows of `height` each.
LaidBand rows(int count, double height) {
    LaidSubReport sub;
    sub.design = QRectF(0, 0, 100, 0);
    sub.columnLefts = {0.0};
    for (int row = 0; row < count; ++row) {
        sub.rows.push_back(band(height));
    }
    LaidBand holder;
    holder.subReports.push_back(sub);
    return holder;
}

struct MeasureCase {
    const char* name;
    double top;
    double bottom;
    std::function<std::vector<LaidBand>()> content;  // placed one below the other
    bool fits;
    double end;  // where the content ends when it fits
};

void PrintTo(const MeasureCase& row, std::ostream* out) {
    *out << row.name;
}

class Measuring : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(Measuring, TellsWhetherContentFitsWithoutBreakingAPage) {
    const MeasureCase& row = GetParam();
    MeasuringPager pager(row.top, row.bottom);
    Placer placer(pager);
    bool fits = true;
    for (const LaidBand& laid : row.content()) {
        fits = fits && placer.place(laid, 0.0);
    }
    EXPECT_EQ(fits, row.fits);
    if (row.fits) {
        EXPECT_DOUBLE_EQ(pager.y, row.end);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Room, Measuring,
    ::testing::Values(
        MeasureCase{"NoContentFitsInNoRoom", 0, 0, [] { return std::vector<LaidBand>{}; }, true, 0},
        MeasureCase{"BandsWithRoomToSpare", 10, 100,
                    [] {
                        return std::vector<LaidBand>{band(20), band(30)};
                    },
                    true, 60},
        MeasureCase{"BandsFillingTheRoomExactly", 10, 100,
                    [] {
                        return std::vector<LaidBand>{band(45), band(45)};
                    },
                    true, 100},
        MeasureCase{"OneBandTooMany", 10, 100,
                    [] {
                        return std::vector<LaidBand>{band(45), band(45), band(1)};
                    },
                    false, 0},
        // On a real page a band taller than the page is placed at its top anyway; measured, it does not fit.
        MeasureCase{"BandTallerThanTheRoom", 0, 100, [] { return std::vector<LaidBand>{band(120)}; }, false,
                    0},
        MeasureCase{"RowsFillingTheRoom", 0, 100, [] { return std::vector<LaidBand>{rows(10, 10)}; }, true,
                    100},
        MeasureCase{"OneRowTooMany", 0, 100, [] { return std::vector<LaidBand>{rows(11, 10)}; }, false, 0},
        MeasureCase{"RoomWithoutEnd", 0, std::numeric_limits<double>::infinity(),
                    [] { return std::vector<LaidBand>{rows(1000, 10)}; }, true, 10000}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::report
