// Splits a script of the command line into statements: a statement ends at a line holding only
// "/", or at a ";" that ends a line outside a BEGIN ... END; block (the ";" is not sent).
#pragma once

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

}  // namespace r10::tools
