/*
 * Swaps binary + - * nodes for calls to checking functions and refuses number literals that are
 * too large. One visitor does both during a single walk of the statement; nodes of other kinds
 * stay as they are.
 */
#include "plantdb/dialect/ArithmeticRewrite.h"

#include <charconv>
#include <cmath>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/AstWalk.h"
#include "plantdb/dialect/ExpressionTypes.h"
#include "plantdb/dialect/SqliteCall.h"

namespace plantdb::dialect {
namespace {

void checkLiteral(const ast::Expr& literal) {
    double value = 0;
    const char* end = literal.text.data() + literal.text.size();
    const auto [ptr, error] = std::from_chars(literal.text.data(), end, value);
    // 1E400 does not fit a double and is reported as out of range; a value that fits must lie
    // strictly below kNumberLimit.
    if (error == std::errc::result_out_of_range ||
        (error == std::errc() && !(std::fabs(value) < kNumberLimit))) {
        throw DatabaseError("ORA-01426", "numeric overflow", literal.pos.line, literal.pos.column);
    }
}

const char* arithmeticFunction(const ast::Expr& expr) {
    const bool date = isDate(expr);
    if (expr.text == "+")
        return date ? "ora_date_add" : "ora_add";
    if (expr.text == "-")
        return date ? "ora_date_sub" : "ora_sub";
    if (expr.text == "*")
        return "ora_mul";
    // Null tells the visitor to leave the operator alone.
    return nullptr;
}

// Parentheses around an operand only grouped it; as a function argument it needs none.
ast::ExprPtr withoutParentheses(ast::ExprPtr operand) {
    while (operand->kind == ast::ExprKind::Paren) {
        // Moved out first, because the assignment destroys the node that owns it. The loop also
        // strips nested parentheses such as ((a)).
        ast::ExprPtr inner = std::move(operand->args[0]);
        operand = std::move(inner);
    }
    return operand;
}

class Arithmetic : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (expr->kind == ast::ExprKind::NumberLiteral) {
            checkLiteral(*expr);
            return;
        }
        if (expr->kind != ast::ExprKind::Binary)
            return;
        const char* function = arithmeticFunction(*expr);
        if (!function)
            return;
        std::vector<ast::ExprPtr> operands;
        for (auto& operand : expr->args)
            operands.push_back(withoutParentheses(std::move(operand)));
        // The call keeps the position and type of the node it replaces.
        expr = sqliteCall(function, std::move(operands), expr->pos, expr->type);
    }
};

}  // namespace

void rewriteArithmetic(ast::Statement& statement) {
    Arithmetic visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
