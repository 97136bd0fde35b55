/*
 * Cuts a script into statements line by line. Each line passes through the scanner, which blanks
 * out literals and comments, so that the search for a first word, a closing ";" or an END looks at
 * code only, while the text collected comes from the line itself. The scanner carries an open span
 * over to the next line, so lines must come in order and each one once. splitScript() drives this
 * over a whole text, and statementStart() later finds where a statement's code begins.
 */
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

// word must be in capitals, as only text is converted. "begin" and "BEGIN x" match BEGIN, but
// "BEGIN_X" and "BEGINS" do not.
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

// The mark that opens a span of this kind, for a span that goes on from an earlier line.
std::string_view openingMark(plantdb::dialect::SpanKind kind) {
    switch (kind) {
        case plantdb::dialect::SpanKind::String:
            return "'";
        case plantdb::dialect::SpanKind::QuotedIdentifier:
            return "\"";
        default:
            return "/*";  // a line comment ends with its line and never goes on
    }
}

}  // namespace

std::string ScriptSplitter::Scanner::code(std::string_view line) {
    std::string out(line);
    std::size_t i = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(from),
                  out.begin() + static_cast<std::ptrdiff_t>(to), ' ');
    };
    if (open_) {
        // The span's end is found by the dialect's own rule, read from its opening mark before the line: no
        // closing mark of one line can reach into the next, so the span goes on just as in the whole text.
        const std::string_view mark = openingMark(*open_);
        const std::string continued = std::string(mark) + std::string(line);
        const auto span = plantdb::dialect::spanEnd(continued, 0, *open_);
        if (span.terminated)
            open_.reset();
        // Takes the added mark off again to get a position in the line. With a string left open,
        // the line abc'; is read as 'abc'; where the span ends at 5, so 4 characters are blanked
        // and the ";" stays visible.
        i = span.end - mark.size();
        blank(0, i);
    }
    while (i < line.size()) {
        const auto kind = plantdb::dialect::spanOpening(line, i);
        if (!kind) {
            ++i;
            continue;
        }
        const auto span = plantdb::dialect::spanEnd(line, i, *kind);
        if (!span.terminated)
            open_ = kind;
        blank(i, span.end);
        i = span.end;
    }
    return out;
}

// Hands over the statement only if it held code, and in either case starts a new one at the next
// line. The reset also gives current_ a fresh value after it was moved from.
std::optional<ScriptStatement> ScriptSplitter::finish() {
    std::optional<ScriptStatement> ended;
    if (hasCode_)
        ended = std::move(current_);
    current_ = ScriptStatement{{}, lineNumber_ + 1};
    hasCode_ = false;
    isBlock_ = false;
    return ended;
}

// Notes the statement's first word when code is where it begins.
void ScriptSplitter::noteCode(std::string_view code) {
    const std::string_view words = trim(code);
    if (hasCode_ || words.empty())
        return;
    hasCode_ = true;
    isBlock_ = startsWithWord(words, "BEGIN") || startsWithWord(words, "DECLARE");
}

std::optional<ScriptStatement> ScriptSplitter::addLine(std::string_view line) {
    // A missing line break marks the last line, which then gets none added to its text.
    const bool lastLine = line.empty() || line.back() != '\n';
    if (!lastLine)
        line.remove_suffix(1);
    // Lets scripts with CR LF line ends split the same way; the statement's text keeps only the
    // line feed.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    ++lineNumber_;

    // Tested before the line is scanned, so inCode() still speaks of the lines before: a lone "/"
    // inside an open comment or literal is part of it and ends nothing.
    if (scanner_.inCode() && trim(line) == "/")
        return finish();
    const std::string lineCode = scanner_.code(line);
    const std::string_view tail = trim(lineCode);
    const bool endsWithSemicolon = scanner_.inCode() && !tail.empty() && tail.back() == ';';
    const std::size_t semicolon = endsWithSemicolon ? lineCode.rfind(';') : lineCode.size();
    // Leaves out the closing ";", so that a line with nothing else is not taken for code and gives
    // no statement.
    noteCode(std::string_view(lineCode).substr(0, semicolon));
    if (endsWithSemicolon) {
        if (!isBlock_) {
            // The ";" is the script's separator, not part of the statement.
            current_.text += line.substr(0, semicolon);
            return finish();
        }
        const std::string_view beforeSemicolon = trim(tail.substr(0, tail.size() - 1));
        // The three characters before the ";" must be END in any case, with no letter or digit
        // before them. "BEGIN NULL; END;" ends the block, while "END IF;" and "WEEKEND;" do not.
        const bool endsBlock =
            beforeSemicolon.size() >= 3 &&
            startsWithWord(beforeSemicolon.substr(beforeSemicolon.size() - 3), "END") &&
            (beforeSemicolon.size() == 3 ||
             !std::isalnum(static_cast<unsigned char>(beforeSemicolon[beforeSemicolon.size() - 4])));
        // Unlike a plain statement, a block keeps its final ";" in the text.
        if (endsBlock) {
            current_.text += line;
            return finish();
        }
    }
    // A comment still open at the end of the line is kept for now. If it closes later with no code
    // on that line, everything held is dropped here; if code follows, the comment stays in the
    // statement's text.
    if (!hasCode_ && scanner_.inCode()) {
        // Blanks and whole comments before the statement: the line only moves where the statement begins.
        current_ = ScriptStatement{{}, lineNumber_ + 1};
        return std::nullopt;
    }
    current_.text += line;
    if (!lastLine)
        current_.text += '\n';
    return std::nullopt;
}

std::optional<ScriptStatement> ScriptSplitter::end() {
    return finish();
}

bool splitScript(std::string_view script, const std::function<bool(ScriptStatement&&)>& take) {
    ScriptSplitter splitter;
    std::size_t start = 0;
    while (start < script.size()) {
        const std::size_t lineBreak = script.find('\n', start);
        // Each piece includes its line break, which addLine() needs to tell the last line from the
        // others.
        const std::size_t next = lineBreak == std::string_view::npos ? script.size() : lineBreak + 1;
        if (auto statement = splitter.addLine(script.substr(start, next - start)); statement) {
            if (!take(std::move(*statement)))
                return false;
        }
        start = next;
    }
    if (auto statement = splitter.end(); statement)
        return take(std::move(*statement));
    return true;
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
        // Without a further line break find() gives npos, the largest value, which ends the loop
        // too.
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
    // Reached when the text is empty or holds nothing but blanks and spans.
    return {statement.firstLine, 1};
}

}  // namespace r10::tools
