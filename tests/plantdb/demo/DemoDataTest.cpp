// The demo generator as a whole: deterministic per seed, sized as asked, refusing bad options
// and leaving nothing behind when a load fails.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plantdb/demo/DemoData.h"
#include "tests/plantdb/demo/BusiestDay.h"
#include "tests/plantdb/demo/DemoTestDatabase.h"

namespace plantdb::demo::test {
namespace {

// Loads demo data into in-memory databases and checks the outcome from outside, by row counts,
// content digests and the type of the exception thrown. It goes from determinism and sizes, with
// the shape of the busiest day, to refused options and loads that fail midway. Tests that need a
// database build their own, so the order in which they run does not matter.
constexpr const char* kReadings = "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM\"";

// Changes the seed alone, so two digests that differ do so because of it.
DemoOptions withSeed(std::uint64_t seed) {
    DemoOptions options;
    options.seed = seed;
    return options;
}

TEST(DemoDataDeterminism, SameSeedGivesTheSameRowsAndAnotherSeedOtherRows) {
    const std::uint64_t first = DemoTestDatabase(withSeed(7)).contentDigest();
    EXPECT_EQ(DemoTestDatabase(withSeed(7)).contentDigest(), first);
    EXPECT_NE(DemoTestDatabase(withSeed(8)).contentDigest(), first);
}

TEST(DemoDataSize, NamedSizes) {
    struct Case {
        const char* text;
        std::optional<int> readings;
    };
    // Besides the two names, plain digits are taken as they stand. 399 passes here although a load
    // needs at least 400, because parsing the text does not judge the number.
    const Case cases[] = {
        {"small", 600},        {"large", 18000},       {"1000", 1000},
        {"399", 399},          {"", std::nullopt},     {"medium", std::nullopt},
        {"12x", std::nullopt}, {" 600", std::nullopt}, {"Small", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readingsForSize(c.text), c.readings) << "size '" << c.text << "'";
    }
}

TEST(DemoDataSize, EveryReadingAskedForIsWritten) {
    // 1234 readings make 617 carcasses, so an odd number of carcasses is covered as well as the
    // smallest size.
    for (const int readings : {400, 600, 1234}) {
        DemoOptions options;
        options.readings = readings;
        const DemoTestDatabase db(options);
        EXPECT_EQ(db.count(kReadings), readings);
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\""), readings / 2);
    }
}

// The report of the busiest day on the main line: active cooling chambers only.
constexpr const char* kBusiestDayOpenings = R"(
    FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA" H JOIN "QUIRA_MAT.CAMARA" C ON C.ID_CAMARA = H.ID_CAMARA
   WHERE H.ID_LINHA_PRODUCAO = 101 AND H.DATA_ABATE = 46359 AND C.ATIVO = 1 AND C.TIPO_CAMARA = 'C')";

TEST(DemoDataSize, LargeFillsOneBusyDayOnTheMainLine) {
    DemoOptions options;
    options.readings = *readingsForSize("large");
    const DemoTestDatabase db(options);
    EXPECT_EQ(db.count(kReadings), 18000);
    // The shared text starts at FROM, so it serves both this count and the subselect of opening
    // ids below.
    EXPECT_GE(db.count(std::string("SELECT COUNT(*)") + kBusiestDayOpenings), 20);
    // 10000 of the 18000 readings: more than half must fall in this one report.
    EXPECT_GE(
        db.count(std::string("SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM\" I WHERE "
                             "I.ID_HISTORICO_ABERTURA_CAMARA IN (SELECT H.ID_HISTORICO_ABERTURA_CAMARA") +
                 kBusiestDayOpenings + ")"),
        10000);
}

TEST(DemoDataSize, BusiestDayIsTheThirdOfDecember2026) {
    EXPECT_EQ(busiestSlaughterDay(), DateTime::fromParts(2026, 12, 3));
}

TEST(DemoDataSize, BusiestDayOpeningsOfTheSmallDemo) {
    const DemoTestDatabase db(DemoOptions{});
    const auto openings = busiestDayOpenings(db.handle());
    // 300 carcasses: 23 small openings of 4, the remaining 208 in 8 main openings of 26 (52 readings);
    // chamber 101 is opened first and last, once without and once with maturation.
    const std::vector<std::int64_t> codes{101, 101, 102, 103, 104, 105, 106, 107};
    const std::vector<bool> matured{false, true, true, false, false, true, false, false};
    // Has to stop the test here, since the loop indexes both expected lists by the number of
    // openings found.
    ASSERT_EQ(openings.size(), codes.size());
    for (std::size_t i = 0; i < openings.size(); ++i) {
        EXPECT_EQ(openings[i].chamberCode, codes[i]) << i;
        EXPECT_EQ(openings[i].maturacao, matured[i]) << i;
        EXPECT_EQ(openings[i].readings, 52) << i;
    }
    EXPECT_EQ(openings[0].chamber, "1 - Câmara de Resfriamento 01");
    // The two openings of chamber 101 must come in the order of their ids.
    EXPECT_LT(openings[0].id, openings[1].id);
}

TEST(DemoDataOptions, BadOptionsAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        int readings;
        std::string user;
        const char* expected;  // part of the message
    };
    // 601 is above the minimum and fails just for being odd; the last two rows have a valid size,
    // so only the user name can be refused.
    const Case cases[] = {
        {398, "R10", "at least 400"},
        {-2, "R10", "too few"},
        {601, "R10", "even"},
        {600, "", "user name"},
        {600, std::string(31, 'U'), "user name"},
    };
    for (const Case& c : cases) {
        // A fresh database for each case, since a load into a filled one is refused for that
        // reason alone.
        const DemoTestDatabase db;
        DemoOptions options;
        options.readings = c.readings;
        options.user = c.user;
        try {
            loadDemoData(db.handle(), options);
            ADD_FAILURE() << "accepted " << c.readings << " readings for user '" << c.user << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM \"QUIRA_FIS.EMPRESA\""), 0);
    }
}

TEST(DemoDataOptions, UserNameIsStoredAsTheDatabaseReportsIt) {
    DemoOptions options;
    options.user = "Qualidade01";
    const DemoTestDatabase db(options);
    // Two rows, one for each company the user may see, under the upper-case spelling.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM \"QUIRA.USUARIO_EMPRESA\" WHERE USUARIO = 'QUALIDADE01'"), 2);
}

TEST(DemoDataLoad, SecondLoadIsRefusedAndChangesNothing) {
    const DemoTestDatabase db(withSeed(3));
    const std::uint64_t before = db.contentDigest();
    // A different seed, so that rows replaced or added by the second load would change the digest.
    EXPECT_THROW(loadDemoData(db.handle(), withSeed(4)), std::invalid_argument);
    EXPECT_EQ(db.contentDigest(), before);
}

TEST(DemoDataLoad, FailedLoadLeavesTheSchemaEmpty) {
    const DemoTestDatabase db;
    // The anomaly table is only reached after the registers went in, so the load fails part-way.
    db.exec("DROP TABLE \"QUIRA_PEC.HISTORICO_ANOMALIA\"");
    // std::runtime_error and not the std::invalid_argument of refused options, so an early refusal
    // cannot pass for a failure part-way.
    EXPECT_THROW(loadDemoData(db.handle(), DemoOptions{}), std::runtime_error);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM \"QUIRA_FIS.EMPRESA\""), 0);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\""), 0);
}

TEST(DemoDataLoad, SchemaMissingIsAClearError) {
    // Opened by hand because DemoTestDatabase would create the schema.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
    try {
        loadDemoData(db.get(), DemoOptions{});
        ADD_FAILURE() << "loaded into a database without the plant schema";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("no plant schema"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace plantdb::demo::test
