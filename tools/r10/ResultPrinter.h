// Prints the results of the command line: tab-separated values or an aligned table.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "plantdb/RowSink.h"
#include "plantdb/Value.h"

namespace r10::tools {

enum class OutputFormat { Tsv, Table };

// A value as the command line shows it: NULL empty; numbers as Oracle prints them, with '.' and at
// most 15 significant digits (.5, 44.54); dates dd/mm/yyyy hh:nn:ss; binary as 0x and hexadecimal
// digits.
std::string displayText(const plantdb::Value& value);

// Prints the results of a run's queries as the database reads them, a blank line between two results.
// tsv: a header line of column names, one line per row, tab, newline and backslash inside a value written
// \t, \n, \\. table: the same cells aligned in columns (a tab written \t, a line break as a blank), then the
// number of rows.
//
// The table's widths come from the rows it has seen, so it holds the first kAlignedRows rows before it prints
// any: a result of up to that many rows is aligned from all of them, and a longer one from its first rows,
// with a later cell wider than its column written whole (the rest of its line moves right) rather than cut.
// So memory stays the same whatever the number of rows, and a person reading a table sees it aligned.
class ResultPrinter final : public plantdb::RowSink {
public:
    static constexpr std::size_t kAlignedRows = 1000;

    ResultPrinter(std::ostream& out, OutputFormat format) : out_(out), format_(format) {}  // out: not owned

    // A result begins.
    void columns(const std::vector<plantdb::Column>& columns) override;
    void row(std::vector<plantdb::Value>&& values) override;

    // The statement has ended: the rows the table still holds, and its count of rows. Nothing after a
    // statement that returned no result.
    void finish();
    // The statement failed: the rows the table still holds, with no count, so that the rows read before the
    // error show as the tab-separated form shows them.
    void cutShort();

private:
    void printHeldRows();
    void printLine(const std::vector<std::string>& cells);

    std::ostream& out_;
    OutputFormat format_;
    bool printedOne_ = false;  // a result was printed before the current one
    bool inResult_ = false;
    bool aligned_ = false;  // the table's header is printed
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> held_;  // table cells not printed yet
    std::vector<std::size_t> widths_;             // the table's, once its header is printed
    std::size_t rows_ = 0;
};

}  // namespace r10::tools
