// Splits a script of the command line into statements: a statement ends at a line holding only
// "/", or at a ";" that ends a line outside a BEGIN ... END; block (the ";" is not sent).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/dialect/parser/Lexical.h"

namespace r10::tools {

struct ScriptStatement {
    std::string text;   // as sent to the database
    int firstLine = 1;  // line of the script where text begins (1-based)
};

// The splitter fed a line at a time, so that a script is read as it comes and only the statement being
// split is held. Lines that hold only blanks and comments before a statement's first word are dropped (they
// only move firstLine), and so are statements that hold nothing else.
class ScriptSplitter {
public:
    // The script's next line with its '\n' (only the script's last line may have none); the statement the
    // line ends, if it ends one.
    std::optional<ScriptStatement> addLine(std::string_view line);
    // The script has ended: the statement it left without a terminator, if any.
    std::optional<ScriptStatement> end();
    // The statement begun and not ended yet, as far as it goes.
    const ScriptStatement& pending() const { return current_; }

private:
    // Finds the literals and comments of a script by the dialect's own rules, line by line, so that a ";"
    // inside them never ends a statement; one that a line leaves open goes on in the next.
    class Scanner {
    public:
        // The line with every character inside a literal or comment (quotes and comment marks included)
        // replaced by a blank, so that positions in the result are positions in the line.
        std::string code(std::string_view line);
        // No literal or comment is left open.
        bool inCode() const { return !open_; }

    private:
        std::optional<plantdb::dialect::SpanKind> open_;
    };

    std::optional<ScriptStatement> finish();
    void noteCode(std::string_view code);

    Scanner scanner_;
    ScriptStatement current_;
    int lineNumber_ = 0;
    // What the current statement holds outside literals and comments: anything, and a block's first word.
    bool hasCode_ = false;
    bool isBlock_ = false;
};

std::vector<ScriptStatement> splitScript(std::string_view script);

// The same, handing each statement to take as soon as it ends, so that a long script is never held
// twice; take returns false to stop. Returns false when take stopped the split.
bool splitScript(std::string_view script, const std::function<bool(ScriptStatement&&)>& take);

// A place in the script: 1-based line, and column in characters as the database counts them.
struct ScriptPosition {
    int line = 1;
    int column = 1;
    friend bool operator==(const ScriptPosition&, const ScriptPosition&) = default;
};

// Where the statement's first word is, past blanks and comments: the place of an error that belongs to
// the whole statement rather than to a place in it.
ScriptPosition statementStart(const ScriptStatement& statement);

}  // namespace r10::tools
