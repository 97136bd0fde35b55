/*
 * Normalizes identifiers: quoted text stays as written, unquoted text is upper-cased.
 */
#include "plantdb/dialect/Ast.h"

#include "plantdb/dialect/Token.h"

namespace plantdb::dialect::ast {

std::string Identifier::normalized() const {
    return quoted ? text : upperAscii(text);
}

}  // namespace plantdb::dialect::ast
