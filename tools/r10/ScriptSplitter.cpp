#include "ScriptSplitter.h"

#include <algorithm>
#include <cctype>

namespace r10::tools {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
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

// Tracks literals and comments across lines, so that a ";" inside them never ends a statement
// and the first word of a statement is found after its comments.
class Scanner {
public:
    // Scans one line (without its line break). Returns the line with every character inside a
    // literal or comment (quotes and comment marks included) replaced by a blank, so that
    // positions in the result are positions in the line.
    std::string code(std::string_view line) {
        std::string out(line);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            const char next = i + 1 < line.size() ? line[i + 1] : '\0';
            const State before = state_;
            switch (state_) {
                case State::Code:
                    if (c == '\'') {
                        state_ = State::String;
                    } else if (c == '"') {
                        state_ = State::QuotedName;
                    } else if (c == '-' && next == '-') {
                        std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), ' ');
                        return out;
                    } else if (c == '/' && next == '*') {
                        state_ = State::Comment;
                        out[i] = ' ';
                        out[++i] = ' ';
                    }
                    break;
                case State::String:
                    if (c == '\'')
                        state_ = State::Code;  // a doubled quote reopens at once
                    break;
                case State::QuotedName:
                    if (c == '"')
                        state_ = State::Code;
                    break;
                case State::Comment:
                    if (c == '*' && next == '/') {
                        state_ = State::Code;
                        out[i] = ' ';
                        out[++i] = ' ';
                    }
                    break;
            }
            if (before != State::Code || state_ != State::Code)
                out[i] = ' ';
        }
        return out;
    }
    bool inCode() const { return state_ == State::Code; }

private:
    enum class State { Code, String, QuotedName, Comment };
    State state_ = State::Code;
};

}  // namespace

bool splitScript(std::string_view script, const std::function<bool(ScriptStatement&&)>& take) {
    ScriptStatement current;
    Scanner scanner;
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
        start = end + 1;

        if (scanner.inCode() && trim(line) == "/") {
            if (!finish(lineNumber + 1))
                return false;
            if (lastLine)
                break;
            continue;
        }
        const std::string lineCode = scanner.code(line);
        const std::string_view tail = trim(lineCode);
        const bool endsWithSemicolon = scanner.inCode() && !tail.empty() && tail.back() == ';';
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
    Scanner scanner;
    const std::string_view text = statement.text;
    int line = statement.firstLine;
    for (std::size_t start = 0; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view lineText = text.substr(start, end - start);
        const std::string lineCode = scanner.code(lineText);
        const auto first = std::find_if(lineCode.begin(), lineCode.end(),
                                        [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
        if (first != lineCode.end()) {
            // Columns count characters: UTF-8 continuation bytes do not start one.
            const auto before = lineText.substr(0, static_cast<std::size_t>(first - lineCode.begin()));
            const auto characters = std::count_if(before.begin(), before.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            });
            return {line, static_cast<int>(characters) + 1};
        }
        start = end + 1;
    }
    return {statement.firstLine, 1};
}

}  // namespace r10::tools
