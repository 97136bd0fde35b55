#include "plantdb/dialect/parser/Ast.h"

#include <algorithm>
#include <array>
#include <utility>

#include "plantdb/dialect/parser/Token.h"

namespace plantdb::dialect::ast {
namespace {

// One row per enumerator, in the enumeration's order.
constexpr std::array<std::pair<BinaryOp, std::string_view>, 14> kBinarySpellings{{
    {BinaryOp::Add, "+"},
    {BinaryOp::Subtract, "-"},
    {BinaryOp::Multiply, "*"},
    {BinaryOp::Divide, "/"},
    {BinaryOp::Concatenate, "||"},
    {BinaryOp::Equal, "="},
    {BinaryOp::NotEqual, "<>"},
    {BinaryOp::Less, "<"},
    {BinaryOp::LessOrEqual, "<="},
    {BinaryOp::Greater, ">"},
    {BinaryOp::GreaterOrEqual, ">="},
    {BinaryOp::And, "AND"},
    {BinaryOp::Or, "OR"},
    {BinaryOp::NullSafeEqual, "IS"},
}};
constexpr std::array<std::pair<UnaryOp, std::string_view>, 3> kUnarySpellings{{
    {UnaryOp::Minus, "-"},
    {UnaryOp::Plus, "+"},
    {UnaryOp::Not, "NOT"},
}};
constexpr std::array<std::pair<SetOperator, std::string_view>, 4> kSetSpellings{{
    {SetOperator::UnionAll, "UNION ALL"},
    {SetOperator::Union, "UNION"},
    {SetOperator::Intersect, "INTERSECT"},
    {SetOperator::Minus, "MINUS"},
}};

template <typename Op, std::size_t N>
constexpr bool inOrder(const std::array<std::pair<Op, std::string_view>, N>& table) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(table[i].first) != i)
            return false;
    }
    return true;
}
static_assert(inOrder(kBinarySpellings) && inOrder(kUnarySpellings) && inOrder(kSetSpellings));

}  // namespace

std::string_view spelling(BinaryOp op) {
    return kBinarySpellings[static_cast<std::size_t>(op)].second;
}

std::string_view spelling(UnaryOp op) {
    return kUnarySpellings[static_cast<std::size_t>(op)].second;
}

std::string_view spelling(SetOperator op) {
    return kSetSpellings[static_cast<std::size_t>(op)].second;
}

std::optional<BinaryOp> binaryOperator(std::string_view spelled) {
    const auto* row = std::find_if(kBinarySpellings.begin(), kBinarySpellings.end(),
                                   [&](const auto& entry) { return entry.second == spelled; });
    if (row == kBinarySpellings.end())
        return std::nullopt;
    return row->first;
}

std::string Identifier::normalized() const {
    return quoted ? text : upperAscii(text);
}

bool isComparison(const Expr& expr) {
    return expr.kind == ExprKind::Binary && isComparison(expr.binaryOp);
}

bool isComparison(BinaryOp op) {
    switch (op) {
        case BinaryOp::Equal:
        case BinaryOp::NotEqual:
        case BinaryOp::Less:
        case BinaryOp::LessOrEqual:
        case BinaryOp::Greater:
        case BinaryOp::GreaterOrEqual:
            return true;
        default:
            return false;
    }
}

const Expr& withoutParens(const Expr& expr) {
    const Expr* inner = &expr;
    while (inner->kind == ExprKind::Paren)
        inner = inner->args[0].get();
    return *inner;
}

}  // namespace plantdb::dialect::ast
