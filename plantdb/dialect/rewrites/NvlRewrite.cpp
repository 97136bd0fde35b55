/*
 * Replaces an NVL call whose first argument is marked notNull with that argument, in place,
 * through the walk's reference to the owning pointer.
 */
#include "plantdb/dialect/rewrites/NvlRewrite.h"

#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/Nullability.h"

namespace plantdb::dialect {
namespace {

class Nvl : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (isNvl(*expr) && expr->args[0]->notNull) {
            // Assigning to expr destroys the call, so the kept argument is taken out beforehand.
            ast::ExprPtr value = std::move(expr->args[0]);
            expr = std::move(value);
        }
    }
};

}  // namespace

void rewriteNvl(ast::Statement& statement) {
    Nvl visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
