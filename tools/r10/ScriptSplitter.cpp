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

std::vector<ScriptStatement> splitScript(std::string_view script) {
    std::vector<ScriptStatement> statements;
    ScriptStatement current;
    std::string code;  // the current statement outside literals and comments
    Scanner scanner;
    int lineNumber = 0;

    auto finish = [&](int nextLine) {
        if (!trim(code).empty())
            statements.push_back(current);
        current = ScriptStatement{{}, nextLine};
        code.clear();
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
            finish(lineNumber + 1);
            if (lastLine)
                break;
            continue;
        }
        const std::string lineCode = scanner.code(line);
        code += lineCode;
        code += '\n';
        const bool isBlock = startsWithWord(trim(code), "BEGIN") || startsWithWord(trim(code), "DECLARE");
        const std::string_view tail = trim(lineCode);
        if (scanner.inCode() && !tail.empty() && tail.back() == ';') {
            if (!isBlock) {
                // The ";" is the script's separator, not part of the statement.
                const std::size_t semicolon = lineCode.rfind(';');
                current.text += line.substr(0, semicolon);
                code.erase(code.rfind(';'));
                finish(lineNumber + 1);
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
                finish(lineNumber + 1);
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
    finish(lineNumber + 1);
    return statements;
}

}  // namespace r10::tools
