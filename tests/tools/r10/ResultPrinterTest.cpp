/*
 * Pins how query results are turned into text: single values by displayText, and whole result sets
 * by printResult as tab-separated lines or as an aligned table. Both layouts are fed the same
 * sample, so their expected outputs can be compared directly.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/r10/ResultPrinter.h"

namespace r10::tools {
namespace {

using plantdb::DateTime;
using plantdb::Null;
using plantdb::Value;

TEST(DisplayTextTest, ShowsEachKindOfValue) {
    // Fractions drop the zero before the point, and noise from binary doubles must not show: 0.1 +
    // 0.2 is stored as 0.30000000000000004 and prints ".3".
    const std::vector<std::pair<Value, std::string>> cases = {
        {Null{}, ""},
        {std::int64_t{-125}, "-125"},
        {5.8, "5.8"},
        {0.5, ".5"},
        {-0.5, "-.5"},
        {0.1 + 0.2, ".3"},
        {44.540000000000006, "44.54"},
        {1e20, "100000000000000000000"},
        {1.25e-7, ".000000125"},
        {std::string("Câmara 1"), "Câmara 1"},
        {DateTime::fromParts(2026, 12, 5, 7, 3, 9), "05/12/2026 07:03:09"},
        {plantdb::Blob{0x42, 0x4D, 0x0F}, "0x424D0F"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(displayText(value), text);
}

// The first text holds a tab, a line break and a backslash, and the second is Null.
plantdb::ResultSet sample() {
    plantdb::ResultSet result;
    result.columns = {{"CODIGO", plantdb::ColumnType::number(6)},
                      {"Descrição", plantdb::ColumnType::varchar2(60)}};
    result.rows = {{std::int64_t{1}, std::string("a\tb\nc\\d")}, {std::int64_t{20}, Null{}}};
    return result;
}

TEST(PrintResultTest, TsvEscapesTabsLineBreaksAndBackslashes) {
    std::ostringstream out;
    printResult(out, sample(), OutputFormat::Tsv);
    EXPECT_EQ(out.str(), "CODIGO\tDescrição\n1\ta\\tb\\nc\\\\d\n20\t\n");
}

TEST(PrintResultTest, TableAlignsByCharactersNotBytes) {
    std::ostringstream out;
    // "Descrição" has 9 characters but 11 bytes in UTF-8, so its rule is 9 dashes plus one for the
    // space. A line break becomes a space here, not "\n".
    printResult(out, sample(), OutputFormat::Table);
    EXPECT_EQ(out.str(),
              "CODIGO | Descrição\n"
              "-------+----------\n"
              "1      | a\\tb c\\d\n"
              "20     | \n"
              "(2 rows)\n");
}

}  // namespace
}  // namespace r10::tools
