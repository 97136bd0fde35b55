/*
 * Replaces each DECODE call in a statement by a CASE node that takes over the call's argument
 * nodes, moved and not copied. The visitor first refuses binary operands, then works out whether a
 * NULL can stand on both sides of a comparison, and only then builds the CASE. The caller's
 * DecodeNulls settles whether such a comparison is made by wrapping the compared values or by
 * marking the CASE.
 */
#include "plantdb/dialect/rewrites/DecodeRewrite.h"

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/SqliteCall.h"

namespace plantdb::dialect {
namespace {

// An operand whose type is not known passes. Only the compared values come here, not the results
// or the default.
void refuseBinary(const ast::Expr& operand) {
    if (operand.type && operand.type->kind == ColumnKind::Binary)
        throw DatabaseError("ORA-00932", "inconsistent datatypes: expected - got BLOB", operand.pos.line,
                            operand.pos.column);
}

ast::ExprPtr emptyBlob(ast::Position pos) {
    auto zero = std::make_unique<ast::Expr>();
    zero->kind = ast::ExprKind::NumberLiteral;
    zero->pos = pos;
    zero->text.push_back('0');
    std::vector<ast::ExprPtr> args;
    args.push_back(std::move(zero));
    return sqliteCall("zeroblob", std::move(args), pos, ColumnType::blob());
}

// The value itself, or the empty blob in place of NULL.
ast::ExprPtr nullAsKey(ast::ExprPtr value) {
    if (value->kind == ast::ExprKind::NullLiteral)
        return emptyBlob(value->pos);
    if (value->notNull)
        return value;
    // Both are read before the value is moved away. The ifnull call keeps the value's own type,
    // not the type of the blob that stands in for NULL.
    const ast::Position pos = value->pos;
    const auto type = value->type;
    std::vector<ast::ExprPtr> args;
    args.push_back(std::move(value));
    args.push_back(emptyBlob(pos));
    return sqliteCall("ifnull", std::move(args), pos, type);
}

class Decode : public AstVisitor {
public:
    explicit Decode(DecodeNulls nulls) : nulls_(nulls) {}

    void expression(ast::ExprPtr& expr) override {
        if (!isDecode(*expr))
            return;
        auto& args = expr->args;
        refuseBinary(*args[0]);
        bool searchMayBeNull = false;
        for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
            refuseBinary(*args[i]);
            searchMayBeNull = searchMayBeNull || !args[i]->notNull;
        }
        // One side that is never NULL is enough to do without keys: in DECODE(x, NULL, 'a') they
        // are needed only if x may be NULL.
        const bool nullMeetsNull = searchMayBeNull && !args[0]->notNull;
        const bool keys = nullMeetsNull && nulls_ == DecodeNulls::EmptyBlobKey;
        auto keyed = [&](ast::ExprPtr value) {
            return keys ? nullAsKey(std::move(value)) : std::move(value);
        };

        auto result = std::make_unique<ast::Expr>();
        result->kind = ast::ExprKind::Case;
        result->pos = expr->pos;
        result->type = expr->type;
        result->matchesNull = nullMeetsNull && nulls_ == DecodeNulls::MarkedNullSafe;
        result->caseOperand = keyed(std::move(args[0]));
        for (std::size_t i = 1; i + 1 < args.size(); i += 2)
            result->whens.emplace_back(keyed(std::move(args[i])), std::move(args[i + 1]));
        // The pairs start at 1, so four arguments are e, s1, r1 and a default. With three there is
        // no ELSE, and the CASE gives NULL when nothing matches.
        if (args.size() % 2 == 0)
            result->caseElse = std::move(args.back());
        expr = std::move(result);
    }

private:
    DecodeNulls nulls_;
};

}  // namespace

bool isDecode(const ast::Expr& expr) {
    return expr.kind == ast::ExprKind::Function && expr.sqliteFunction.empty() && !expr.routine &&
           expr.name.size() == 1 && expr.name[0].normalized() == "DECODE";
}

void rewriteDecode(ast::Statement& statement, DecodeNulls nulls) {
    Decode visitor(nulls);
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
