// Recursive-descent parser of the Oracle dialect the plug-in's statements use: one SELECT,
// INSERT, UPDATE, DELETE, anonymous block of procedure calls, or SET ROLE per text.
#pragma once

#include <string_view>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

// Builds the tree exactly as written; the caller owns it. Throws DatabaseError with an Oracle
// code, a message naming the construct or the token found, and the 1-based line and column of
// the offending token: for text that is not valid, and (ORA-03001 "unimplemented feature: ...")
// for Oracle constructs outside the supported dialect. Errors in a SET ROLE statement never
// quote its tokens, so that the password cannot reach a message.
ast::Statement parseStatement(std::string_view text);

}  // namespace plantdb::dialect
