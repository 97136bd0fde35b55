// The demo generator's parts on their own: the pH judgement, the logo bitmap, the random
// source, the slaughter plan and the row inserter.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

#include "plantdb/demo/CompanyLogo.h"
#include "plantdb/demo/DemoRandom.h"
#include "plantdb/demo/PhRules.h"
#include "plantdb/demo/RowInserter.h"
#include "plantdb/demo/SlaughterPlan.h"
#include "tests/plantdb/demo/DemoTestDatabase.h"

namespace plantdb::demo {
namespace {

const PhDestination kStrict{'A', {540, 580}, {540, 600}};
const PhDestination kMaximumOnly{'B', {{}, 590}, {{}, 600}};
const PhDestination kMinimumOnly{'C', {550, {}}, {545, {}}};
const PhDestination kOpen{{}, {}, {}};

TEST(PhRules, SideResultUnderTheOriginLimits) {
    struct Case {
        const PhDestination* origin;
        int ph;
        bool maturation;
        const char* expected;
    };
    const Case cases[] = {
        {&kStrict, 540, false, "EX"},       // on the minimum
        {&kStrict, 580, false, "EX"},       // on the maximum
        {&kStrict, 581, false, "RE"},       // just above
        {&kStrict, 595, true, "EX"},        // matured limits are wider
        {&kStrict, 601, true, "RE"},        //
        {&kStrict, 619, false, "RE"},       // just below dark-cutting
        {&kStrict, 620, false, "DS"},       // dark-cutting
        {&kMaximumOnly, 540, false, "EX"},  // no minimum
        {&kMinimumOnly, 549, false, "RE"},  // below the only bound
        {&kMinimumOnly, 549, true, "EX"},   // matured minimum is lower
        {&kMinimumOnly, 680, false, "EX"},  // no maximum
        {&kOpen, 680, false, "EX"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sideResult(*c.origin, c.ph, c.maturation), c.expected)
            << "pH " << c.ph << " matured " << c.maturation;
    }
}

TEST(PhRules, QualificationNeedsLimitsAndTraceability) {
    struct Case {
        const PhDestination* destination;
        const PhDestination* origin;
        int ph;
        bool maturation;
        bool expected;
    };
    const Case cases[] = {
        {&kStrict, &kStrict, 560, false, true},
        {&kStrict, &kStrict, 590, false, false},       // out of the plain limits
        {&kStrict, &kStrict, 590, true, true},         // within the matured ones
        {&kStrict, &kMaximumOnly, 560, false, false},  // class B origin, class A destination
        {&kMaximumOnly, &kStrict, 560, false, true},   // stricter origin class is enough
        {&kMinimumOnly, &kOpen, 560, false, false},    // origin without class
        {&kOpen, &kOpen, 680, false, true},            // the open market takes everything
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qualifiesFor(*c.destination, *c.origin, c.ph, c.maturation), c.expected) << "pH " << c.ph;
    }
}

std::uint32_t littleEndian(const Blob& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

TEST(CompanyLogo, IsAWindowsBitmapOf120By60At24Bits) {
    const Blob bmp = companyLogoBitmap();
    ASSERT_EQ(bmp.size(), 54u + 120u * 60u * 3u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(littleEndian(bmp, 2, 4), 21654u);  // file size
    EXPECT_EQ(littleEndian(bmp, 10, 4), 54u);    // pixel offset
    EXPECT_EQ(littleEndian(bmp, 14, 4), 40u);    // info header size
    EXPECT_EQ(littleEndian(bmp, 18, 4), 120u);
    EXPECT_EQ(littleEndian(bmp, 22, 4), 60u);
    EXPECT_EQ(littleEndian(bmp, 28, 2), 24u);
    EXPECT_EQ(littleEndian(bmp, 30, 4), 0u);  // uncompressed
}

TEST(CompanyLogo, RowsAreStoredBottomUpInBlueGreenRed) {
    const Blob bmp = companyLogoBitmap();
    const auto pixel = [&](int x, int y) {  // from the top-left corner
        const std::size_t at = 54 + static_cast<std::size_t>((59 - y) * 360 + x * 3);
        return std::vector<int>{bmp[at + 2], bmp[at + 1], bmp[at]};  // red, green, blue
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 32, 96}));        // navy frame
    EXPECT_EQ(pixel(30, 30), (std::vector<int>{192, 16, 32}));    // red disc
    EXPECT_EQ(pixel(80, 16), (std::vector<int>{0, 112, 48}));     // green bar
    EXPECT_EQ(pixel(80, 24), (std::vector<int>{255, 255, 255}));  // white between bars
}

TEST(DemoRandom, SameSeedSameDrawsAndEveryValueReachable) {
    DemoRandom a(42);
    DemoRandom b(42);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int drawn = a.between(-2, 2);
        EXPECT_EQ(b.between(-2, 2), drawn);
        seen.insert(drawn);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_THROW(a.between(3, 2), std::invalid_argument);
}

TEST(DemoRandom, WeightedNeverPicksAZeroWeight) {
    DemoRandom random(5);
    const std::vector<int> weights{0, 3, 0, 1};
    std::set<std::size_t> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(random.weighted(weights));
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{1, 3}));
    EXPECT_THROW(random.weighted(std::vector<int>{0, 0}), std::invalid_argument);
}

TEST(SlaughterPlan, CarcassesAllPlacedMostlyOnTheBusiestDay) {
    for (const int carcasses : {200, 300, 9000}) {
        const auto plan = planSlaughter(carcasses);
        int total = 0;
        int main = 0;
        int mainOpenings = 0;
        for (const PlannedOpening& p : plan) {
            total += p.carcasses;
            EXPECT_GE(p.carcasses, 4);
            if (p.mainBlock) {
                EXPECT_EQ(p.line, kMainLine);
                EXPECT_EQ(p.day, kBusiestDayIndex);
                main += p.carcasses;
                ++mainOpenings;
            }
        }
        EXPECT_EQ(total, carcasses);
        EXPECT_GE(3 * main, 2 * carcasses - 3 * 23 * 4) << carcasses;
        EXPECT_GE(mainOpenings, 8);
    }
}

TEST(SlaughterPlan, PlanIsInSlaughterOrder) {
    const auto plan = planSlaughter(600);
    for (std::size_t i = 1; i < plan.size(); ++i) {
        EXPECT_LE(plan[i - 1].day, plan[i].day);
    }
}

TEST(SlaughterPlan, TooFewCarcassesAreRefused) {
    EXPECT_THROW(planSlaughter(199), std::invalid_argument);
}

// Values for a catalog table follow the catalog's column order; two values swapped are refused, not
// written into each other's columns.
TEST(RowInserter, CatalogTableRefusesAValueOfTheWrongKind) {
    const test::DemoTestDatabase db;
    RowInserter rights(db.handle(), *catalog::Catalog::plant().findTable("QUIRA", "USUARIO_EMPRESA"));
    rights.insert({text("R10"), number(1)});
    try {
        rights.insert({number(2), text("R10")});
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "demo data: a value of the wrong kind for column USUARIO of QUIRA.USUARIO_EMPRESA");
    }
    EXPECT_EQ(db.count(R"(SELECT COUNT(*) FROM "QUIRA.USUARIO_EMPRESA")"), 1);
}

}  // namespace
}  // namespace plantdb::demo
