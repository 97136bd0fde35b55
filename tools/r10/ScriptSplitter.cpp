#include "tools/r10/ScriptSplitter.h"

#include <algorithm>
#include <cctype>

#include "plantdb/dialect/parser/Lexical.h"

namespace r10::tools {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && plantdb::dialect::isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && plantdb::dialect::isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    }
    return text.size() == word.size() ||
           !(std::isalnum(static_cast<unsigned char>(text[word.size()])) || text[word.size()] == '_');
}

// Finds the literals and comments of a script by the dialect's own rules, line by line, so that a ";"
// inside them never ends a statement. A literal or comment is scanned once, however many lines it spans.
class Scanner {
public:
    explicit Scanner(std::string_view script) : script_(script) {}

    // The line [begin, end) of the script (without its line break), with every character inside a
    // literal or comment (quotes and comment marks included) replaced by a blank, so that positions in
    // the result are positions in the line.
    std::string code(std::size_t begin, std::size_t end) {
        std::string out(script_.substr(begin, end - begin));
        std::size_t i = begin;
        while (i < end) {
            if (spanEnd_ <= i) {
                const auto kind = plantdb::dialect::spanOpening(script_, i);
                if (!kind) {
                    ++i;
                    continue;
                }
                spanEnd_ = plantdb::dialect::spanEnd(script_, i, *kind).end;
            }
            const std::size_t stop = std::min(spanEnd_, end);
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(i - begin),
                      out.begin() + static_cast<std::ptrdiff_t>(stop - begin), ' ');
            i = stop;
        }
        return out;
    }
    // No literal or comment runs on past offset.
    bool inCodeAt(std::size_t offset) const { return spanEnd_ <= offset; }

private:
    std::string_view script_;
    std::size_t spanEnd_ = 0;
};

}  // namespace

bool splitScript(std::string_view script, const std::function<bool(ScriptStatement&&)>& take) {
    ScriptStatement current;
    Scanner scanner(script);
    int lineNumber = 0;
    // What the current statement holds outside literals and comments: anything, and a block's first word.
    bool hasCode = false;
    bool isBlock = false;

    // Hands the statement over; false when the taker wants no more.
    auto finish = [&](int nextLine) {
        const bool more = !hasCode || take(std::move(current));
        current = ScriptStatement{{}, nextLine};
        hasCode = false;
        isBlock = false;
        return more;
    };
    // Notes the statement's first word when code is where it begins.
    auto noteCode = [&](std::string_view code) {
        const std::string_view words = trim(code);
        if (hasCode || words.empty())
            return;
        hasCode = true;
        isBlock = startsWithWord(words, "BEGIN") || startsWithWord(words, "DECLARE");
    };

    std::size_t start = 0;
    while (start <= script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos)
            end = script.size();
        std::string_view line = script.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lineNumber;
        const bool lastLine = end == script.size();
        const std::size_t lineStart = start;
        const std::size_t lineEnd = start + line.size();
        start = end + 1;

        if (scanner.inCodeAt(lineStart) && trim(line) == "/") {
            if (!finish(lineNumber + 1))
                return false;
            if (lastLine)
                break;
            continue;
        }
        const std::string lineCode = scanner.code(lineStart, lineEnd);
        const std::string_view tail = trim(lineCode);
        const bool endsWithSemicolon = scanner.inCodeAt(lineEnd) && !tail.empty() && tail.back() == ';';
        const std::size_t semicolon = endsWithSemicolon ? lineCode.rfind(';') : lineCode.size();
        noteCode(std::string_view(lineCode).substr(0, semicolon));
        if (endsWithSemicolon) {
            if (!isBlock) {
                // The ";" is the script's separator, not part of the statement.
                current.text += line.substr(0, semicolon);
                if (!finish(lineNumber + 1))
                    return false;
                if (lastLine)
                    break;
                continue;
            }
            std::string_view beforeSemicolon = trim(tail.substr(0, tail.size() - 1));
            const bool endsBlock =
                beforeSemicolon.size() >= 3 &&
                startsWithWord(beforeSemicolon.substr(beforeSemicolon.size() - 3), "END") &&
                (beforeSemicolon.size() == 3 ||
                 !std::isalnum(static_cast<unsigned char>(beforeSemicolon[beforeSemicolon.size() - 4])));
            if (endsBlock) {
                current.text += line;
                if (!finish(lineNumber + 1))
                    return false;
                if (lastLine)
                    break;
                continue;
            }
        }
        current.text += line;
        if (!lastLine)
            current.text += '\n';
        if (lastLine)
            break;
    }
    return finish(lineNumber + 1);
}

std::vector<ScriptStatement> splitScript(std::string_view script) {
    std::vector<ScriptStatement> statements;
    splitScript(script, [&](ScriptStatement&& statement) {
        statements.push_back(std::move(statement));
        return true;
    });
    return statements;
}

ScriptPosition statementStart(const ScriptStatement& statement) {
    const std::string_view text = statement.text;
    int line = statement.firstLine;
    std::size_t lineStart = 0;
    // Moves on to `to`, counting the lines passed.
    const auto moveTo = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = text.find('\n', from); at < to; at = text.find('\n', at + 1)) {
            ++line;
            lineStart = at + 1;
        }
        return to;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (plantdb::dialect::isBlank(text[i])) {
            i = moveTo(i, i + 1);
        } else if (const auto kind = plantdb::dialect::spanOpening(text, i)) {
            i = moveTo(i, plantdb::dialect::spanEnd(text, i, *kind).end);
        } else {
            // Columns count characters: UTF-8 continuation bytes do not start one.
            const std::string_view before = text.substr(lineStart, i - lineStart);
            const auto characters = std::count_if(before.begin(), before.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            });
            return {line, static_cast<int>(characters) + 1};
        }
    }
    return {statement.firstLine, 1};
}

}  // namespace r10::tools
