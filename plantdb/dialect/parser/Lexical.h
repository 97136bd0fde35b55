// The dialect's lexical rules that more than the tokenizer needs: which characters are blanks and which
// make a name, and where string literals, quoted identifiers and comments begin and end. The tokenizer, the
// data layer's parameter scanner and r10 sql's script splitter all skip literals and comments by these rules,
// so a ':' or a ';' is code to all three or to none.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace plantdb::dialect {

// Only ASCII: Oracle does not take accented letters such as "ç" into an unquoted name.
constexpr bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// A character of an unquoted name after its first letter, or of a parameter name.
constexpr bool isNameCharacter(char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '$' || c == '#';
}

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Text in which the dialect's words do not count.
enum class SpanKind {
    String,            // '...'; a doubled quote inside stays inside
    QuotedIdentifier,  // "..."; ends at the next double quote (the dialect doubles none)
    LineComment,       // -- up to the line break (LF or CR), which stays outside it
    BlockComment,      // /* ... */, hints included
};

// The kind of comment that opens at offset, if one does.
constexpr std::optional<SpanKind> commentOpening(std::string_view text, std::size_t offset) {
    if (offset + 1 >= text.size()) {
        return std::nullopt;
    }
    const char c = text[offset];
    const char next = text[offset + 1];
    if (c == '-' && next == '-') {
        return SpanKind::LineComment;
    }
    if (c == '/' && next == '*') {
        return SpanKind::BlockComment;
    }
    return std::nullopt;
}

// The kind of literal or comment that opens at offset, if one does.
constexpr std::optional<SpanKind> spanOpening(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        return std::nullopt;
    }
    if (text[offset] == '\'') {
        return SpanKind::String;
    }
    if (text[offset] == '"') {
        return SpanKind::QuotedIdentifier;
    }
    return commentOpening(text, offset);
}

struct SpanEnd {
    std::size_t end;  // just past the span's closing mark; the text's size when unterminated
    bool terminated;  // a line comment is ended by the end of the text too
};

// Where the span of `kind` that opens at offset ends. Linear in the span's length. (Inline: the
// tokenizer asks for one kind at a time, and the switch then folds away.)
constexpr SpanEnd spanEnd(std::string_view text, std::size_t offset, SpanKind kind) {
    const auto closedAt = [&](std::size_t found, std::size_t markWidth) {
        return found == std::string_view::npos ? SpanEnd{text.size(), false}
                                               : SpanEnd{found + markWidth, true};
    };
    switch (kind) {
        case SpanKind::String:
            for (std::size_t at = text.find('\'', offset + 1); at != std::string_view::npos;
                 at = text.find('\'', at + 2)) {
                if (at + 1 >= text.size() || text[at + 1] != '\'') {
                    return {at + 1, true};
                }
            }
            return {text.size(), false};
        case SpanKind::QuotedIdentifier:
            return closedAt(text.find('"', offset + 1), 1);
        case SpanKind::LineComment: {
            const std::size_t lineBreak = text.find_first_of("\n\r", offset + 2);
            return {lineBreak == std::string_view::npos ? text.size() : lineBreak, true};
        }
        case SpanKind::BlockComment:
            return closedAt(text.find("*/", offset + 2), 2);
    }
    return {text.size(), false};
}

}  // namespace plantdb::dialect
