/*
 * Reduces an NVL call to its first argument when that is marked notNull.
 */
#include "plantdb/dialect/NvlRewrite.h"

#include "plantdb/dialect/AstWalk.h"
#include "plantdb/dialect/Nullability.h"

namespace plantdb::dialect {
namespace {

class Nvl : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (isNvl(*expr) && expr->args[0]->notNull) {
            // Taken out first: assigning to expr destroys the call that owns it.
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
