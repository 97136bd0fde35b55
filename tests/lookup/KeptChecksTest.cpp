// Which rows of a new search result the user's earlier checks check again.
#include "lookup/KeptChecks.h"

#include <gtest/gtest.h>

#include <vector>

namespace r10::lookup {
namespace {

struct KeptCase {
    const char* name;
    std::vector<QVariantList> checked;  // the rows checked before the search
    std::vector<QVariantList> found;    // the rows the search lists, in order
    std::vector<bool> checkedAgain;
};

void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptChecksTest : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptChecksTest, RowsFoundAgainByTheirValues) {
    KeptChecks kept;
    for (const QVariantList& row : GetParam().checked)
        kept.remember(row);
    std::vector<bool> checkedAgain;
    for (const QVariantList& row : GetParam().found)
        checkedAgain.push_back(kept.take(row));
    EXPECT_EQ(checkedAgain, GetParam().checkedAgain);
}

const QVariantList ue{QStringLiteral("UE"), QStringLiteral("União Européia"), 1};
const QVariantList mi{QStringLiteral("MI"), QStringLiteral("Mercado Interno"), 1};
const QVariantList rus{QStringLiteral("RUS"), QStringLiteral("Rússia"), 0};

const KeptCase keptCases[] = {
    {"CheckedRowsListedAgain", {ue, mi}, {ue, rus, mi}, {true, false, true}},
    {"RowLeftOutLosesItsCheck", {ue, rus}, {mi, rus}, {false, true}},
    {"NothingChecked", {}, {ue, mi}, {false, false}},
    // Two rows alike, one of them checked: one of them is checked again, not both.
    {"OneOfTwoAlike", {ue}, {ue, ue}, {true, false}},
    {"BothOfTwoAlike", {ue, ue}, {ue, mi, ue}, {true, false, true}},
    {"NullValuesMatch", {{QVariant(), 2}}, {{QVariant(), 2}, {QVariant(), 3}}, {true, false}},
    // The number 1 and the text "1" are different values.
    {"TypeCounts", {{1}}, {{QStringLiteral("1")}, {1}}, {false, true}},
    {"EveryValueCounts", {{QStringLiteral("UE"), 1}}, {{QStringLiteral("UE"), 0}}, {false}},
};

INSTANTIATE_TEST_SUITE_P(Searches, KeptChecksTest, testing::ValuesIn(keptCases),
                         [](const testing::TestParamInfo<KeptCase>& param) { return param.param.name; });

}  // namespace
}  // namespace r10::lookup
