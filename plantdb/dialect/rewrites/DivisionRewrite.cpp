/*
 * Each division node the walk visits is replaced by a call of ora_div, which takes over the node's
 * operands, source position and type, so later rules still find the type bound there.
 */
#include "plantdb/dialect/rewrites/DivisionRewrite.h"

#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/SqliteCall.h"

namespace plantdb::dialect {
namespace {

class Division : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (expr->kind != ast::ExprKind::Binary || expr->binaryOp != ast::BinaryOp::Divide)
            return;
        expr = sqliteCall("ora_div", std::move(expr->args), expr->pos, expr->type);
    }
};

}  // namespace

void rewriteDivision(ast::Statement& statement) {
    Division visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
