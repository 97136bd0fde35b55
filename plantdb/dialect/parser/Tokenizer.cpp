/*
 * Cuts the text in a single left-to-right pass that alternates between skipping blanks and
 * comments and reading one token, chosen by its first character or two. Where comments, strings
 * and quoted names end is asked of spanEnd before any of their bytes are consumed, so an
 * unterminated one is reported at its opening. The byte offset and the line and column move
 * together, one byte at a time, in advance(); a reader that changed the offset directly would
 * leave later error positions wrong. The first error throws and no tokens are returned.
 */
#include "plantdb/dialect/parser/Tokenizer.h"

#include <array>
#include <optional>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/Lexical.h"

namespace plantdb::dialect {
namespace {

// Tried before the single characters, so that "<=" is not cut into "<" and "=". The characters
// "|", "!" and "^" are valid only inside these pairs; alone they end in ORA-00911.
constexpr std::array<std::string_view, 8> kTwoCharSymbols = {"||", "<>", "!=", "^=", "<=", ">=", "=>", ":="};
constexpr std::string_view kOneCharSymbols = "+-*/=<>(),.;";

// Good for one run: the offset and position are never reset.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        // Statements average well over four characters a token; this avoids most regrowth.
        tokens.reserve(text_.size() / 4 + 1);
        // Ends because next() either consumes at least one byte, throws or returns End, and End is
        // stored before the loop returns.
        for (;;) {
            skipBlanksAndComments();
            tokens.push_back(next());
            if (tokens.back().kind == TokenKind::End) {
                return tokens;
            }
        }
    }

private:
    // Past the end this gives '\0', which lets the readers look ahead without bounds checks. A
    // real NUL byte in the text looks the same, so the end itself must be tested with atEnd().
    char at(std::size_t ahead = 0) const {
        return offset_ + ahead < text_.size() ? text_[offset_ + ahead] : '\0';
    }
    bool atEnd() const { return offset_ >= text_.size(); }

    // Moves one byte on. A CR followed by LF is one line break, counted at the LF; continuation
    // bytes of a UTF-8 sequence do not advance the column.
    void advance() {
        const char c = text_[offset_++];
        if (c == '\n' || (c == '\r' && at() != '\n')) {
            ++pos_.line;
            pos_.column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++pos_.column;
        }
    }

    // Walks instead of assigning the offset, so that line breaks inside comments and literals are
    // counted.
    void advanceTo(std::size_t end) {
        while (offset_ < end) {
            advance();
        }
    }

    [[noreturn]] static void fail(const char* code, std::string message, ast::Position pos) {
        throw DatabaseError(code, std::move(message), pos.line, pos.column);
    }

    void skipBlanksAndComments() {
        for (;;) {
            if (!atEnd() && isBlank(at())) {
                advance();
                continue;
            }
            const std::optional<SpanKind> kind = commentOpening(text_, offset_);
            if (!kind) {
                return;
            }
            const SpanEnd comment = spanEnd(text_, offset_, *kind);
            if (!comment.terminated) {
                // Nothing of the comment has been consumed, so pos_ is still its opening.
                fail("ORA-01742", "comment not properly terminated", pos_);
            }
            advanceTo(comment.end);
        }
    }

    // Expects blanks and comments to be skipped already. The order of the tests matters: ".5" is a
    // number while a "." before a non-digit is a symbol, and ":=" must not be taken for a
    // parameter.
    Token next() {
        Token token;
        token.pos = pos_;
        token.begin = offset_;
        const char c = at();
        if (atEnd()) {
            token.kind = TokenKind::End;
        } else if (isLetter(c)) {
            readWord(token);
        } else if (c == '"') {
            readQuotedIdentifier(token);
        } else if (c == '\'') {
            readString(token);
        } else if (isDigit(c) || (c == '.' && isDigit(at(1)))) {
            readNumber(token);
        } else if (c == ':' && at(1) != '=') {
            readParameter(token);
        } else {
            readSymbol(token);
        }
        token.end = offset_;
        return token;
    }

    void readWord(Token& token) {
        while (isNameCharacter(at())) {
            advance();
        }
        token.kind = TokenKind::Word;
        token.text = std::string(text_.substr(token.begin, offset_ - token.begin));
        token.upper = upperAscii(token.text);
        // Only a quote that touches the word counts; N 'x' with a blank between stays a word and a
        // string.
        if (at() == '\'') {
            // Q'[...]', N'...' and NQ'...' are literal forms that would otherwise read as a name
            // followed by a string.
            if (token.upper == "Q" || token.upper == "NQ") {
                fail("ORA-03001", "unimplemented feature: q-quoted strings", token.pos);
            }
            if (token.upper == "N") {
                fail("ORA-03001", "unimplemented feature: national character literals", token.pos);
            }
        }
    }

    // Where the literal or quoted name that opens here ends; nothing of it is read yet.
    // SQLite ends a statement text at a NUL byte, so none may reach it inside a literal or name: a NUL
    // is refused where it stands, before a missing closing quote.
    SpanEnd readQuoted(SpanKind kind, const char* unterminatedCode, const char* unterminatedMessage,
                       const Token& token) {
        const SpanEnd span = spanEnd(text_, offset_, kind);
        // Searching a prefix of the whole text keeps the result an offset from its start, which is
        // what advanceTo() takes.
        const std::size_t nul = text_.substr(0, span.end).find('\0', offset_);
        if (nul != std::string_view::npos) {
            advanceTo(nul);
            fail("ORA-00911", "invalid character", pos_);
        }
        if (!span.terminated) {
            fail(unterminatedCode, unterminatedMessage, token.pos);
        }
        return span;
    }

    void readQuotedIdentifier(Token& token) {
        const SpanEnd span =
            readQuoted(SpanKind::QuotedIdentifier, "ORA-01740", "missing double quote in identifier", token);
        // The end offset lies just past the closing quote, so a span of two bytes is "" with no
        // name in it.
        if (span.end == offset_ + 2) {
            fail("ORA-01741", "illegal zero-length identifier", token.pos);
        }
        token.kind = TokenKind::QuotedIdentifier;
        token.text = std::string(text_.substr(offset_ + 1, span.end - offset_ - 2));
        advanceTo(span.end);
    }

    void readString(Token& token) {
        const SpanEnd span =
            readQuoted(SpanKind::String, "ORA-01756", "quoted string not properly terminated", token);
        // Must be cut before advanceTo() moves the offset. For 'it''s' at offset 0 the span ends
        // at 7 and this holds the five bytes it''s; the loop copies the first inner quote, skips
        // the second and yields it's.
        const std::string_view quoted = text_.substr(offset_ + 1, span.end - offset_ - 2);
        token.text.reserve(quoted.size());
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            token.text += quoted[i];
            if (quoted[i] == '\'') {
                ++i;  // the second quote of a doubled one
            }
        }
        token.kind = TokenKind::String;
        advanceTo(span.end);
    }

    void readDigits() {
        while (isDigit(at())) {
            advance();
        }
    }

    void readNumber(Token& token) {
        readDigits();
        if (at() == '.') {
            advance();
            readDigits();
        }
        // The exponent is taken only when digits follow, so "1E" stays a number and a name.
        const std::size_t signWidth = (at(1) == '+' || at(1) == '-') ? 1 : 0;
        // In "2E-3" signWidth is 1 and the digit is found two bytes after the E. "2E-" has none
        // there, so it becomes the number 2, the word E and the symbol "-".
        if ((at() == 'e' || at() == 'E') && isDigit(at(1 + signWidth))) {
            advance();
            if (signWidth != 0) {
                advance();
            }
            readDigits();
        }
        token.kind = TokenKind::Number;
        token.text = std::string(text_.substr(token.begin, offset_ - token.begin));
    }

    void readParameter(Token& token) {
        advance();
        const std::size_t start = offset_;
        while (isNameCharacter(at())) {
            advance();
        }
        // A ":" with no name character right after it, a blank included, is refused at the colon.
        if (offset_ == start) {
            fail("ORA-01745", "invalid host/bind variable name", token.pos);
        }
        token.kind = TokenKind::Parameter;
        token.text = std::string(text_.substr(start, offset_ - start));
    }

    void readSymbol(Token& token) {
        token.kind = TokenKind::Symbol;
        const std::string_view rest = text_.substr(offset_);
        for (std::string_view symbol : kTwoCharSymbols) {
            if (rest.starts_with(symbol)) {
                token.text = std::string(symbol);
                advance();
                advance();
                return;
            }
        }
        if (kOneCharSymbols.find(at()) == std::string_view::npos) {
            fail("ORA-00911", "invalid character", pos_);
        }
        token.text = std::string(1, at());
        advance();
    }

    // Only viewed, so the text must outlive the run; the tokens hold copies and do not depend on
    // it.
    std::string_view text_;
    std::size_t offset_ = 0;
    ast::Position pos_{1, 1};
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
    return Tokenizer(text).run();
}

}  // namespace plantdb::dialect
