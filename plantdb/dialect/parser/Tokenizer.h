// Cuts a statement text of the Oracle dialect into tokens. Knows characters only: blanks,
// comments (hints and markers included) and line breaks (LF, CR LF, CR) are skipped, positions
// are counted in characters so that UTF-8 text reports the column a person sees.
#pragma once

#include <string_view>
#include <vector>

#include "plantdb/dialect/parser/Token.h"

namespace plantdb::dialect {

// The last token is always TokenKind::End, positioned just after the text. Throws DatabaseError
// with the line and column of the offending character for an unterminated string, quoted
// identifier or comment, a character outside the dialect, or a literal form it does not support.
std::vector<Token> tokenize(std::string_view text);

}  // namespace plantdb::dialect
