/*
 * Turns a result set into text on a stream. printResult first converts the column names and every
 * value with displayText into one grid of strings, with the names as row 0, and then writes that
 * grid in the chosen format. The two formats differ in how they treat characters that would break
 * the layout: escapeTsv and tableCell each rewrite a cell just before it is used. The whole grid
 * is in memory before the first character is written.
 */
#include "tools/r10/ResultPrinter.h"

#include <algorithm>
#include <cstdio>

#include "plantdb/dialect/functions/Builtins.h"

namespace r10::tools {
namespace {

// The 2 in "%02d" is a minimum width: 7 becomes "07", while a longer number keeps its digits.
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
            // The backslash is doubled so that a reader can undo the escapes: a real line break
            // comes out as \n, a typed backslash followed by "n" as \\n.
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
    // A continuation byte has the bits 10xxxxxx, which the mask 0xC0 reduces to 0x80. "ção" in
    // UTF-8 is 5 bytes, 2 of them continuation bytes, so its width is 3.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string displayText(const plantdb::Value& value) {
    // The type of the value picks the branch at compile time. The last else takes whatever
    // alternative is left and reads it as a sequence of bytes, so a new alternative in
    // plantdb::Value needs its own branch before it.
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, plantdb::Null>) {
                // NULL and an empty string look the same in the output.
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
                    // The high half of the byte comes first: 31 is 1 * 16 + 15 and prints as 1F. A
                    // value without bytes prints as "0x".
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                }
                return out;
            }
        },
        value);
}

void printResult(std::ostream& out, const plantdb::ResultSet& result, OutputFormat format) {
    const std::size_t columns = result.columns.size();
    std::vector<std::vector<std::string>> cells;
    // One extra place for the header row. With the room reserved up front, adding rows does not
    // move those already there.
    cells.reserve(result.rows.size() + 1);
    auto& header = cells.emplace_back();
    for (const auto& column : result.columns)
        header.push_back(column.name);
    for (const auto& row : result.rows) {
        auto& line = cells.emplace_back();
        for (const auto& value : row)
            line.push_back(displayText(value));
    }

    if (format == OutputFormat::Tsv) {
        for (const auto& line : cells) {
            // The number of column names governs every row: line[i] is not range-checked, so each
            // row must hold at least that many values.
            for (std::size_t i = 0; i < columns; ++i) {
                if (i > 0)
                    out << '\t';
                out << escapeTsv(line[i]);
            }
            out << '\n';
        }
        return;
    }

    std::vector<std::size_t> widths(columns, 0);
    for (auto& line : cells) {
        for (std::size_t i = 0; i < columns; ++i) {
            // Cells are rewritten before they are measured because a tab grows from one character
            // to two. printLine subtracts a cell's width from widths[i] in unsigned arithmetic, so
            // widths[i] must be the largest width of the final text, header included.
            line[i] = tableCell(line[i]);
            widths[i] = std::max(widths[i], displayWidth(line[i]));
        }
    }
    auto printLine = [&](const std::vector<std::string>& line) {
        for (std::size_t i = 0; i < columns; ++i) {
            if (i > 0)
                out << " | ";
            out << line[i];
            // The last column is not padded, so rows do not end in filler blanks.
            if (i + 1 < columns)
                out << std::string(widths[i] - displayWidth(line[i]), ' ');
        }
        out << '\n';
    };
    printLine(cells.front());
    for (std::size_t i = 0; i < columns; ++i) {
        // "-+-" is as wide as " | ", which puts each plus sign under a bar: widths 3 and 5 give
        // "----+------".
        if (i > 0)
            out << "-+-";
        out << std::string(widths[i], '-');
    }
    out << '\n';
    for (std::size_t r = 1; r < cells.size(); ++r)
        printLine(cells[r]);
    // Counts the rows of the result, not of cells, which also holds the header; an empty result
    // ends in "(0 rows)".
    out << '(' << result.rows.size() << (result.rows.size() == 1 ? " row)" : " rows)") << '\n';
}

}  // namespace r10::tools
