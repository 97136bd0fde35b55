/*
 * Checks how query results become text, from a single value up to a whole printed result. A
 * printer is given the columns first, then the rows one by one, and is closed by finish() or,
 * after a failure, by cutShort(). The tests read the stream between those calls as well as at the
 * end, because when a row is written matters as much as how: tab-separated output appears at once,
 * while a table holds back its first rows to find the column widths.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/r10/ResultPrinter.h"

namespace r10::tools {
namespace {

using plantdb::DateTime;
using plantdb::Null;
using plantdb::Value;

// Numbers lose the zero before the decimal point, are written without an exponent and drop binary
// rounding noise: 0.1 + 0.2 is 0.30000000000000004 as a double and must show as .3. Null shows as
// no text, and a blob as 0x with two hexadecimal digits a byte.
TEST(DisplayTextTest, ShowsEachKindOfValue) {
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

plantdb::ResultSet sample() {
    plantdb::ResultSet result;
    result.columns = {{"CODIGO", plantdb::ColumnType::number(6)},
                      {"Descrição", plantdb::ColumnType::varchar2(60)}};
    // The first text holds a tab, a line break and a backslash, the characters that could be
    // confused with the layout; the second row ends in a null.
    result.rows = {{std::int64_t{1}, std::string("a\tb\nc\\d")}, {std::int64_t{20}, Null{}}};
    return result;
}

// The result handed over as a session hands it, and the statement's end.
std::string printed(const plantdb::ResultSet& result, OutputFormat format) {
    std::ostringstream out;
    ResultPrinter printer(out, format);
    printer.columns(result.columns);
    // Takes each row by value, so that it can be moved into the printer while the caller's result
    // stays whole.
    for (auto row : result.rows)
        printer.row(std::move(row));
    printer.finish();
    return out.str();
}

TEST(ResultPrinterTest, TsvEscapesTabsLineBreaksAndBackslashes) {
    // The null leaves its field empty but keeps the tab before it, so each line has the same
    // number of fields.
    EXPECT_EQ(printed(sample(), OutputFormat::Tsv), "CODIGO\tDescrição\n1\ta\\tb\\nc\\\\d\n20\t\n");
}

TEST(ResultPrinterTest, TableAlignsByCharactersNotBytes) {
    // "Descrição" has 9 characters but 11 bytes in UTF-8; the rule below it has 10 dashes, one for
    // the blank and 9 for the characters. Unlike the tab-separated form, a table turns the line
    // break into a blank and leaves the backslash single.
    EXPECT_EQ(printed(sample(), OutputFormat::Table),
              "CODIGO | Descrição\n"
              "-------+----------\n"
              "1      | a\\tb c\\d\n"
              "20     | \n"
              "(2 rows)\n");
}

TEST(ResultPrinterTest, TsvWritesEachRowAsItComes) {
    std::ostringstream out;
    ResultPrinter printer(out, OutputFormat::Tsv);
    printer.columns(sample().columns);
    EXPECT_EQ(out.str(), "CODIGO\tDescrição\n");
    printer.row({std::int64_t{7}, std::string("x")});
    EXPECT_EQ(out.str(), "CODIGO\tDescrição\n7\tx\n");
}

// Past the rows it aligns from, the table writes each row as it comes, in the widths of those rows; a wider
// cell is written whole.
TEST(ResultPrinterTest, ALongTableIsAlignedFromItsFirstRowsAndThenWrittenAsItComes) {
    std::ostringstream out;
    ResultPrinter printer(out, OutputFormat::Table);
    printer.columns(sample().columns);
    // Starts at 1 and so hands over one row fewer than kAlignedRows, which leaves the printer just
    // short of writing.
    for (std::size_t i = 1; i < ResultPrinter::kAlignedRows; ++i)
        printer.row({std::int64_t{1}, std::string("a")});
    EXPECT_EQ(out.str(), "");
    // The row that completes kAlignedRows fixes the widths and releases the heading together with
    // all rows held so far.
    printer.row({std::int64_t{22}, std::string("b")});
    std::string expected = "CODIGO | Descrição\n-------+----------\n";
    for (std::size_t i = 1; i < ResultPrinter::kAlignedRows; ++i)
        expected += "1      | a\n";
    expected += "22     | b\n";
    EXPECT_EQ(out.str(), expected);
    // Eight digits in a column six wide: the cell is not cut, and its separator moves right for
    // this row only.
    printer.row({std::int64_t{12345678}, std::string("c")});
    expected += "12345678 | c\n";
    EXPECT_EQ(out.str(), expected);
    printer.finish();
    // The count covers the rows held back and those written directly: kAlignedRows plus the one
    // wide row.
    EXPECT_EQ(out.str(), expected + "(" + std::to_string(ResultPrinter::kAlignedRows + 1) + " rows)\n");
}

TEST(ResultPrinterTest, AFailedStatementsTableShowsItsRowsWithoutACount) {
    std::ostringstream out;
    ResultPrinter printer(out, OutputFormat::Table);
    printer.columns(sample().columns);
    printer.row({std::int64_t{1}, std::string("a")});
    // Ends the output without finish(): the row still held back is written, but no "(1 rows)" line
    // that would make the result look complete.
    printer.cutShort();
    EXPECT_EQ(out.str(), "CODIGO | Descrição\n-------+----------\n1      | a\n");
}

}  // namespace
}  // namespace r10::tools
