/*
 * Writes query results to a stream as they arrive, as tab-separated lines or as an aligned table.
 * columns() starts a result, row() adds to it, and finish() or cutShort() closes it. Tab-separated
 * rows go straight out; table rows wait in held_ until the limit is reached or the result closes,
 * when printHeldRows() fixes the widths for the rest of that result.
 */
#include "tools/r10/ResultPrinter.h"

#include <algorithm>
#include <cstdio>

#include "plantdb/dialect/functions/Builtins.h"

namespace r10::tools {
namespace {

std::string two(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string escapeTsv(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            // Escaping the backslash itself keeps the output unambiguous: a typed \t comes out as
            // \\t, while a real tab comes out as \t.
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A value in a table: a line break as a blank, to keep one row per line, and a tab written \t as the
// tab-separated form does, to keep the columns aligned.
std::string tableCell(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += ' ';
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Width on a terminal: one column per character (UTF-8 continuation bytes do not count).
std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// Picks the text form by the type the value holds at run time. The last branch takes the remaining
// type as a run of bytes.
std::string displayText(const plantdb::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, plantdb::Null>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                // As Oracle shows a NUMBER: the double's 15 reliable digits, so 0.1 + 0.2 is .3.
                return plantdb::dialect::numberToText(v, '.');
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, plantdb::DateTime>) {
                const auto p = v.parts();
                return two(p.day) + "/" + two(p.month) + "/" + std::to_string(p.year) + " " + two(p.hour) +
                       ":" + two(p.minute) + ":" + two(p.second);
            } else {
                static constexpr char kHex[] = "0123456789ABCDEF";
                std::string out = "0x";
                for (std::uint8_t byte : v) {
                    // High half first, so the bytes 10 and 255 give 0x0AFF; no bytes give a bare
                    // 0x.
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                }
                return out;
            }
        },
        value);
}

// In table form the previous result must be closed first: held_ is not emptied here, so rows left
// over would print under the new header.
void ResultPrinter::columns(const std::vector<plantdb::Column>& columns) {
    if (printedOne_)
        out_ << '\n';
    printedOne_ = true;
    inResult_ = true;
    aligned_ = false;
    rows_ = 0;
    header_.clear();
    for (const auto& column : columns)
        header_.push_back(format_ == OutputFormat::Tsv ? escapeTsv(column.name) : tableCell(column.name));
    if (format_ == OutputFormat::Tsv)
        printLine(header_);
}

void ResultPrinter::row(std::vector<plantdb::Value>&& values) {
    ++rows_;
    std::vector<std::string> cells;
    cells.reserve(values.size());
    for (const auto& value : values) {
        const std::string text = displayText(value);
        cells.push_back(format_ == OutputFormat::Tsv ? escapeTsv(text) : tableCell(text));
    }
    // Once the table's header is out, later rows are printed directly with the widths already
    // fixed.
    if (format_ == OutputFormat::Tsv || aligned_) {
        printLine(cells);
        return;
    }
    held_.push_back(std::move(cells));
    // The 1000th row triggers the printing, so a result of exactly 1000 rows is already out when
    // finish() adds the count.
    if (held_.size() == kAlignedRows)
        printHeldRows();
}

void ResultPrinter::finish() {
    if (!inResult_)
        return;
    // Clearing the flag makes a second finish() or cutShort() print nothing until columns() is
    // called again.
    inResult_ = false;
    if (format_ == OutputFormat::Tsv)
        return;
    // True for a result shorter than the limit, including one with no rows, which still gets its
    // header and rule.
    if (!aligned_)
        printHeldRows();
    out_ << '(' << rows_ << (rows_ == 1 ? " row)" : " rows)") << '\n';
}

void ResultPrinter::cutShort() {
    if (!inResult_)
        return;
    inResult_ = false;
    if (format_ == OutputFormat::Table && !aligned_)
        printHeldRows();
}

void ResultPrinter::printHeldRows() {
    // Set first to mark the widths as fixed; row() no longer holds rows for this result.
    aligned_ = true;
    widths_.assign(header_.size(), 0);
    for (std::size_t i = 0; i < header_.size(); ++i)
        widths_[i] = displayWidth(header_[i]);
    for (const auto& cells : held_) {
        // A row must have no more cells than the header, as widths_ has one entry for each header
        // cell. A header ID over the cells 7 and 1234 gives a width of 4.
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths_[i] = std::max(widths_[i], displayWidth(cells[i]));
    }
    printLine(header_);
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        // As wide as the " | " between cells, so the rule's crossings stand under the bars.
        if (i > 0)
            out_ << "-+-";
        out_ << std::string(widths_[i], '-');
    }
    out_ << '\n';
    for (const auto& cells : held_)
        printLine(cells);
    held_.clear();
    // clear() alone keeps the capacity; this asks for the memory back, as no more rows of this
    // result are held.
    held_.shrink_to_fit();
}

void ResultPrinter::printLine(const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (format_ == OutputFormat::Tsv) {
            if (i > 0)
                out_ << '\t';
            out_ << cells[i];
            continue;
        }
        if (i > 0)
            out_ << " | ";
        out_ << cells[i];
        const std::size_t width = displayWidth(cells[i]);
        // The last cell gets no padding, which avoids trailing blanks. The width test also guards
        // the unsigned subtraction: a later cell of 12 in a column of 10 would otherwise wrap to a
        // huge count.
        if (i + 1 < cells.size() && width < widths_[i])
            out_ << std::string(widths_[i] - width, ' ');
    }
    out_ << '\n';
}

}  // namespace r10::tools
