#include "plantdb/dialect/rewrites/ConcatenationRewrite.h"

#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/parser/Limits.h"
#include "plantdb/dialect/rewrites/ExpressionTypes.h"
#include "plantdb/dialect/rewrites/SqliteCall.h"

namespace plantdb::dialect {
namespace {

constexpr const char* concatFunction = "ora_concat";

class Concatenation : public AstVisitor {
public:
    // Operands are rewritten before the operator, so a chain arrives as nested ora_concat calls.
    void expression(ast::ExprPtr& expr) override {
        if (expr->kind != ast::ExprKind::Binary || expr->binaryOp != ast::BinaryOp::Concatenate)
            return;
        std::vector<ast::ExprPtr> operands;
        for (auto& operand : expr->args)
            append(operands, std::move(operand));
        expr = sqliteCall(concatFunction, std::move(operands), expr->pos, expr->type);
    }

private:
    // Concatenation is associative: an inner chain, parenthesised or not, joins the outer one.
    static void append(std::vector<ast::ExprPtr>& operands, ast::ExprPtr operand) {
        ast::Expr* inner = operand.get();
        while (inner->kind == ast::ExprKind::Paren)
            inner = inner->args[0].get();
        if (inner->kind == ast::ExprKind::Function && inner->sqliteFunction == concatFunction) {
            for (auto& part : inner->args)
                operands.push_back(std::move(part));
            return;
        }
        if (isDate(*operand)) {
            const ast::Position pos = operand->pos;
            std::vector<ast::ExprPtr> args;
            args.push_back(std::move(operand));
            operand = sqliteCall("ora_date_to_char", std::move(args), pos, ColumnType::varchar2(0));
        }
        operands.push_back(std::move(operand));
    }
};

// A long chain is more operands than a SQLite call takes: its leading operands are joined by a
// call of their own, which takes their place, until the rest fits.
class ArgumentLimit : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (expr->kind != ast::ExprKind::Function || expr->sqliteFunction != concatFunction)
            return;
        auto& operands = expr->args;
        while (operands.size() > kMaxFunctionArguments) {
            const auto first = operands.begin();
            const auto last = first + static_cast<std::ptrdiff_t>(kMaxFunctionArguments);
            std::vector<ast::ExprPtr> leading(std::make_move_iterator(first), std::make_move_iterator(last));
            const ast::Position pos = leading.front()->pos;
            operands.erase(first + 1, last);
            operands.front() = sqliteCall(concatFunction, std::move(leading), pos, ColumnType::varchar2(0));
        }
    }
};

}  // namespace

void rewriteConcatenation(ast::Statement& statement) {
    Concatenation concatenation;
    walk(statement, concatenation);
    ArgumentLimit limit;
    walk(statement, limit);
}

}  // namespace plantdb::dialect
