/*
 * Turns DECODE calls into searched CASE expressions while a walk passes over the statement, moving
 * the arguments into the new node and cloning only the first.
 */
#include "plantdb/dialect/DecodeRewrite.h"

#include "plantdb/dialect/AstClone.h"
#include "plantdb/dialect/AstWalk.h"
#include "plantdb/dialect/SqliteCall.h"

namespace plantdb::dialect {
namespace {

bool isDecode(const ast::Expr& expr) {
    return expr.kind == ast::ExprKind::Function && expr.sqliteFunction.empty() && !expr.routine &&
           expr.name.size() == 1 && expr.name[0].normalized() == "DECODE";
}

// The position is read from left before left is moved into the test.
ast::ExprPtr nullSafeEquals(ast::ExprPtr left, ast::ExprPtr right) {
    auto test = std::make_unique<ast::Expr>();
    test->kind = ast::ExprKind::Binary;
    test->pos = left->pos;
    test->text = "IS";
    test->args.push_back(parenthesized(std::move(left)));
    test->args.push_back(parenthesized(std::move(right)));
    return test;
}

class Decode : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (!isDecode(*expr))
            return;
        auto& args = expr->args;
        auto result = std::make_unique<ast::Expr>();
        result->kind = ast::ExprKind::Case;
        result->pos = expr->pos;
        result->type = expr->type;
        // DECODE(x, 1, 'a', 2, 'b', 'z') has six arguments: pairs start at i = 1 and 3, and i = 5
        // fails i + 1 < 6, so 'z' is left for the default.
        for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
            result->whens.emplace_back(nullSafeEquals(clone(*args[0]), std::move(args[i])),
                                       std::move(args[i + 1]));
        }
        // With an odd count there is no default, and the CASE yields NULL when nothing matches.
        if (args.size() % 2 == 0)
            result->caseElse = std::move(args.back());
        // Comes last because args refers into the node this destroys.
        expr = std::move(result);
    }
};

}  // namespace

void rewriteDecode(ast::Statement& statement) {
    Decode visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
