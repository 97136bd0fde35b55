#include "plantdb/dialect/rewrites/ArithmeticRewrite.h"

#include <charconv>
#include <cmath>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/parser/Limits.h"
#include "plantdb/dialect/rewrites/ExpressionTypes.h"
#include "plantdb/dialect/rewrites/SqliteCall.h"

namespace plantdb::dialect {
namespace {

void checkLiteral(const ast::Expr& literal) {
    double value = 0;
    const char* end = literal.text.data() + literal.text.size();
    const auto [ptr, error] = std::from_chars(literal.text.data(), end, value);
    if (error == std::errc::result_out_of_range ||
        (error == std::errc() && !(std::fabs(value) < kNumberLimit))) {
        throw DatabaseError("ORA-01426", "numeric overflow", literal.pos.line, literal.pos.column);
    }
}

constexpr const char* kSum = "ora_sum";
constexpr const char* kDateSum = "ora_date_sum";
constexpr const char* kProduct = "ora_mul";

// Parentheses around an operand only grouped it; as a function argument it needs none.
ast::ExprPtr withoutParentheses(ast::ExprPtr operand) {
    while (operand->kind == ast::ExprKind::Paren) {
        ast::ExprPtr inner = std::move(operand->args[0]);
        operand = std::move(inner);
    }
    return operand;
}

ast::ExprPtr signsLiteral(char sign, ast::Position pos) {
    auto signs = std::make_unique<ast::Expr>();
    signs->kind = ast::ExprKind::StringLiteral;
    signs->pos = pos;
    signs->text.push_back(sign);
    signs->notNull = true;
    return signs;
}

// A chain of one precedence is left-deep (a - b + c is (a - b) + c), and its operands are
// rewritten before the operator: the call its left operand became takes the next operand too,
// while SQLite takes one more argument, so that a long chain nests a few calls, not one per
// operator (SQLite's parser could not take those).
bool takesAnotherOperand(const ast::Expr& left, const char* function) {
    return left.kind == ast::ExprKind::Function && left.sqliteFunction == function &&
           left.args.size() < kMaxFunctionArguments;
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
        if (expr->binaryOp == ast::BinaryOp::Add || expr->binaryOp == ast::BinaryOp::Subtract) {
            // A DATE sum only takes in a left operand that is one too (and a NUMBER sum a NUMBER
            // sum), so every step of one call gives the same type: d - e + 1 is one ora_sum,
            // d + 1 - e an ora_sum of an ora_date_sum.
            chain(expr, isDate(*expr) ? kDateSum : kSum, expr->binaryOp == ast::BinaryOp::Add ? '+' : '-');
        } else if (expr->binaryOp == ast::BinaryOp::Multiply) {
            chain(expr, kProduct, 0);
        }
    }

private:
    // sign: the operator of a sum, written into the sum's first argument; 0 for a product.
    static void chain(ast::ExprPtr& expr, const char* function, char sign) {
        ast::ExprPtr left = withoutParentheses(std::move(expr->args[0]));
        ast::ExprPtr right = withoutParentheses(std::move(expr->args[1]));
        if (takesAnotherOperand(*left, function)) {
            if (sign)
                left->args.front()->text.push_back(sign);
            left->args.push_back(std::move(right));
            left->type = expr->type;
            expr = std::move(left);
            return;
        }
        std::vector<ast::ExprPtr> args;
        if (sign)
            args.push_back(signsLiteral(sign, expr->pos));
        args.push_back(std::move(left));
        args.push_back(std::move(right));
        expr = sqliteCall(function, std::move(args), expr->pos, expr->type);
    }
};

}  // namespace

void rewriteArithmetic(ast::Statement& statement) {
    Arithmetic visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
