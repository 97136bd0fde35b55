// What the routines keep of the records they read stays within its bound, and a session that has asked for
// more records than fit still keeps those it asks for now.
#include <gtest/gtest.h>

#include <optional>

#include "plantdb/catalog/KeptRecords.h"

namespace plantdb::catalog {
namespace {

TEST(KeptRecords, OnceFullKeepsTheRecordsAskedForSince) {
    KeptRecords<int> kept(2);
    const std::optional<unsigned> version = 7;
    for (const int record : {1, 2, 3}) {
        EXPECT_EQ(kept.find(version, record), nullptr);
        kept.keep(version, record, record * 10);
    }
    EXPECT_EQ(kept.find(version, 1), nullptr);
    EXPECT_EQ(kept.find(version, 2), nullptr);
    ASSERT_NE(kept.find(version, 3), nullptr);
    EXPECT_EQ(*kept.find(version, 3), 30);
    kept.keep(version, 4, 40);
    ASSERT_NE(kept.find(version, 4), nullptr);
    EXPECT_NE(kept.find(version, 3), nullptr);
}

}  // namespace
}  // namespace plantdb::catalog
