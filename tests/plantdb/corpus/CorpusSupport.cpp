/*
 * Renders query results as tables of text, compares them with expected tables and stages value
 * lists for the statements under test. Each value becomes one cell through describe, which both
 * table and rowsOf use, while parseTable reads an expected text into the same shape. matchesTable
 * then compares the two cell by cell and falls back on alignedText to lay out a failure. Staging
 * is a separate path that picks the insert statement by the kind of each value. Nothing is kept
 * here between calls; staged rows live in the database.
 */
#include "tests/plantdb/corpus/CorpusSupport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "core/SessionStatements.h"

namespace r10::test::corpus {
namespace {

std::string numberText(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12g", v);
    return buffer;
}

std::string dateText(const plantdb::DateTime& date) {
    const auto p = date.parts();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "DATE %04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return buffer;
}

// The choice follows the C++ type held, not the content: the text "12" goes to the text column and
// the number 12 to the numeric one. NULL and blobs match no branch and end in the throw.
std::string_view middleLine(const plantdb::Value& value) {
    if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value))
        return core::sql::InsereClausulaInNumero;
    if (std::holds_alternative<plantdb::DateTime>(value))
        return core::sql::InsereClausulaInData;
    if (std::holds_alternative<std::string>(value))
        return core::sql::InsereClausulaInCaracter;
    throw std::invalid_argument("a staged value is a number, a date-time or a text");
}

}  // namespace

plantdb::DateTime at(int year, int month, int day, int hour, int minute) {
    return plantdb::DateTime::fromParts(year, month, day, hour, minute);
}

std::string describe(const plantdb::Value& value) {
    // The branches must be if constexpr, because each is compiled only for its own type: v.size()
    // would not compile for a number. decay_t strips the const reference, without which no is_same
    // test would match.
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, plantdb::Null>) {
                return "NULL";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return numberText(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The quotes keep the text '5' apart from the number 5, and the text 'NULL' apart
                // from a real NULL.
                return "'" + v + "'";
            } else if constexpr (std::is_same_v<T, plantdb::DateTime>) {
                return dateText(v);
            } else {
                // Only the size is shown, so two blobs of equal length give equal cells. A test
                // that cares about the bytes has to compare the Blob itself.
                return "BLOB(" + std::to_string(v.size()) + " bytes)";
            }
        },
        value);
}

Table table(const std::vector<Row>& rows) {
    Table result;
    for (const auto& row : rows) {
        auto& line = result.emplace_back();
        for (const auto& value : row) {
            line.push_back(describe(value));
        }
    }
    return result;
}

std::vector<std::string> columnNames(const plantdb::ResultSet& result) {
    std::vector<std::string> names;
    for (const auto& column : result.columns) {
        names.push_back(column.name);
    }
    return names;
}

Table rowsOf(const plantdb::ResultSet& result, const std::vector<std::string>& names) {
    // Names are resolved to positions before any row is read, so an unknown name throws even when
    // the result is empty. Among SEL, Destino, Descrição and ATIVO, asking for Destino gives
    // position 1. The cells follow the order of the names asked for, and a repeated column name
    // resolves to its first occurrence.
    const auto all = columnNames(result);
    std::vector<std::size_t> positions;
    for (const auto& name : names) {
        const auto found = std::find(all.begin(), all.end(), name);
        if (found == all.end())
            throw std::invalid_argument("the result has no column " + name);
        positions.push_back(static_cast<std::size_t>(found - all.begin()));
    }
    Table rows;
    for (const auto& row : result.rows) {
        auto& line = rows.emplace_back();
        for (const auto position : positions) {
            line.push_back(describe(row.at(position)));
        }
    }
    return rows;
}

Table rowsOf(const plantdb::ResultSet& result) {
    return table(result.rows);
}

// Takes a copy, so the caller's table keeps its order. Cells compare as text, which puts "10"
// before "9"; expected tables must be written in that order.
Table sorted(Table rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

Table byColumn(const std::vector<std::string>& names, const Table& rows) {
    Table columns;
    for (std::size_t column = 0; column < names.size(); ++column) {
        auto& line = columns.emplace_back();
        line.push_back(names[column]);
        for (const auto& row : rows) {
            // A row shorter than the list of names throws here, and cells beyond the last name are
            // dropped. Four names and two rows give four lines of three cells.
            line.push_back(row.at(column));
        }
    }
    return columns;
}

Table parseTable(std::string_view text) {
    // The cast to unsigned char is needed because isspace is undefined for negative values, which
    // the bytes of accented letters can be. Blanks inside quotes survive, since the quote is the
    // outermost character: "' UE'" keeps its blank.
    const auto trimmed = [](std::string_view cell) {
        while (!cell.empty() && std::isspace(static_cast<unsigned char>(cell.front())))
            cell.remove_prefix(1);
        while (!cell.empty() && std::isspace(static_cast<unsigned char>(cell.back())))
            cell.remove_suffix(1);
        return std::string(cell);
    };
    Table table;
    while (!text.empty()) {
        // find returns npos on a last line without a newline, and min turns that into the length
        // of the text. The second min keeps the step past the newline from running over the end.
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (trimmed(line).empty())
            continue;
        auto& cells = table.emplace_back();
        std::string_view rest = line;
        // Each bar closes one cell and the remainder is the last, so a line always has one cell
        // more than it has bars. A trailing bar therefore adds an empty cell.
        for (auto bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
            cells.push_back(trimmed(rest.substr(0, bar)));
            rest.remove_prefix(bar + 1);
        }
        cells.push_back(trimmed(rest));
    }
    return table;
}

std::string alignedText(const Table& table) {
    // Characters, not bytes: "MATURAÇÃO" takes nine places.
    const auto width = [](const std::string& cell) {
        // UTF-8 continuation bytes have the form 10xxxxxx, which the mask turns into 0x80.
        // Skipping them counts each character once, by its first byte.
        return static_cast<std::size_t>(std::count_if(
            cell.begin(), cell.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    std::vector<std::size_t> widths;
    for (const auto& line : table) {
        // Lines may differ in length. The list only ever grows, and new columns start at width 0.
        widths.resize(std::max(widths.size(), line.size()));
        for (std::size_t cell = 0; cell < line.size(); ++cell)
            widths[cell] = std::max(widths[cell], width(line[cell]));
    }
    std::string text;
    for (const auto& line : table) {
        std::string row;
        for (std::size_t cell = 0; cell < line.size(); ++cell) {
            if (cell > 0)
                row += " | ";
            row += line[cell];
            // The last cell is not padded, so lines carry no trailing blanks. The unsigned
            // subtraction cannot wrap, because the first pass made each width at least that of its
            // widest cell.
            if (cell + 1 < line.size())
                row.append(widths[cell] - width(line[cell]), ' ');
        }
        text += row + "\n";
    }
    return text;
}

std::string expectedTable(std::string_view fileName) {
    const std::string path = std::string(CORPUS_EXPECTED_DIR) + "/" + std::string(fileName);
    std::ifstream file(path);
    std::ostringstream text;
    // Inserting a stream buffer sets the fail bit when no character was copied, so an empty file
    // throws just as a missing one does.
    if (!(text << file.rdbuf()))
        throw std::runtime_error("cannot read the expected table " + path);
    return text.str();
}

::testing::AssertionResult matchesTable(const Table& actual, std::string_view expected) {
    const Table wanted = parseTable(expected);
    if (actual == wanted)
        return ::testing::AssertionSuccess();
    // The lines that differ, expected then actual, aligned together so that the differing cells stand out.
    Table pairs;
    // Lines are paired by position, not by content. If A, B, C is expected and A, C arrives, the
    // report shows B against C and then C against "(no line)".
    for (std::size_t index = 0; index < std::max(actual.size(), wanted.size()); ++index) {
        if (index < actual.size() && index < wanted.size() && actual[index] == wanted[index])
            continue;
        pairs.push_back(index < wanted.size() ? wanted[index] : std::vector<std::string>{"(no line)"});
        pairs.push_back(index < actual.size() ? actual[index] : std::vector<std::string>{"(no line)"});
    }
    std::string differences;
    const std::string aligned = alignedText(pairs);
    bool expectedLine = true;
    // The pairs were pushed strictly as expected then actual, so flipping the flag on each line
    // gives the right sign. alignedText ends each line with a newline, which the search for the
    // end relies on.
    for (std::size_t start = 0; start < aligned.size(); expectedLine = !expectedLine) {
        const std::size_t end = aligned.find('\n', start) + 1;
        differences += (expectedLine ? "- " : "+ ") + aligned.substr(start, end - start);
        start = end;
    }
    return ::testing::AssertionFailure() << "lines that differ (- expected, + as they are):\n"
                                         << differences << "the whole table as it is:\n"
                                         << alignedText(actual);
}

void stageList(plantdb::Session& session, int key, const std::vector<plantdb::Value>& values) {
    // Clearing first removes what an earlier list left under this key. With no values, the key
    // simply ends up empty.
    session.execute(core::sql::LimpaClausulaIn, {{"Chave", std::int64_t{key}}});
    // Each value is its own insert, so a value that middleLine rejects throws after the ones
    // before it were already staged.
    for (const auto& value : values) {
        session.execute(
            lines({core::sql::InsereClausulaInLinha1, middleLine(value), core::sql::InsereClausulaInLinha3}),
            {{"CHAVE", std::int64_t{key}}, {"DADOS", value}});
    }
}

}  // namespace r10::test::corpus
