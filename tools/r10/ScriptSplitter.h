// Splits a script of the command line into statements: a statement ends at a line holding only
// "/", or at a ";" that ends a line outside a BEGIN ... END; block (the ";" is not sent).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace r10::tools {

struct ScriptStatement {
    std::string text;   // as sent to the database
    int firstLine = 1;  // line of the script where text begins (1-based)
};

// Statements that hold only blanks and comments are dropped.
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
