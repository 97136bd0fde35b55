// One token of the Oracle dialect, as the tokenizer cuts it from a statement text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

// Upper case for the ASCII letters only: unquoted names and keywords are ASCII, and text outside
// them (string literals, quoted names) must keep its exact bytes.
inline std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// Lower case for the ASCII letters only, as upperAscii.
inline std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

enum class TokenKind {
    Word,              // unquoted identifier or keyword: text as written, upper upper-cased
    QuotedIdentifier,  // "...": text without the quotes, exact case
    String,            // '...': text is the value, '' undoubled
    Number,            // text as written
    Parameter,         // :name or :1; text without the ':'
    Symbol,            // operator or punctuation: text as written ("!=", "||", "(", ...)
    End,               // end of the text
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::string upper;  // Word only: text upper-cased, for keyword tests
    ast::Position pos;
    std::size_t begin = 0;  // byte offsets of the token in the statement text
    std::size_t end = 0;

    bool isWord(std::string_view keyword) const { return kind == TokenKind::Word && upper == keyword; }
    bool isSymbol(std::string_view symbol) const { return kind == TokenKind::Symbol && text == symbol; }
};

}  // namespace plantdb::dialect
