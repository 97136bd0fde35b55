#include "plantdb/dialect/parser/Ast.h"

#include "plantdb/dialect/parser/Token.h"

namespace plantdb::dialect::ast {

std::string Identifier::normalized() const {
    return quoted ? text : upperAscii(text);
}

}  // namespace plantdb::dialect::ast
