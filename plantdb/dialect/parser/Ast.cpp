#include "plantdb/dialect/parser/Ast.h"

#include "plantdb/dialect/parser/Token.h"

namespace plantdb::dialect::ast {

std::string Identifier::normalized() const {
    return quoted ? text : upperAscii(text);
}

bool isComparison(const Expr& expr) {
    if (expr.kind != ExprKind::Binary)
        return false;
    const std::string& op = expr.text;
    return op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

const Expr& withoutParens(const Expr& expr) {
    const Expr* inner = &expr;
    while (inner->kind == ExprKind::Paren)
        inner = inner->args[0].get();
    return *inner;
}

}  // namespace plantdb::dialect::ast
