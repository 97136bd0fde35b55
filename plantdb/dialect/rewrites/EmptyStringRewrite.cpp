/*
 * Changes each string literal without text into a NULL literal in place, so the node keeps its
 * position and whoever owns it notices only the new kind.
 */
#include "plantdb/dialect/rewrites/EmptyStringRewrite.h"

#include "plantdb/dialect/parser/AstWalk.h"

namespace plantdb::dialect {
namespace {

class EmptyStrings : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (expr->kind == ast::ExprKind::StringLiteral && expr->text.empty()) {
            expr->kind = ast::ExprKind::NullLiteral;
        }
    }
};

}  // namespace

void rewriteEmptyStrings(ast::Statement& statement) {
    EmptyStrings visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
