/*
 * Works out the type of one expression node from the types already stored on its direct parts.
 * Nothing here recurses into the parts to type them, so a caller must type children before their
 * parent. expressionType picks by node kind and hands operators, CASE and built-in calls to
 * helpers, which share one convention: a text size of 0 means unknown, and it spreads to the
 * result rather than letting a column claim a size that is too small.
 */
#include "plantdb/dialect/rewrites/ExpressionTypes.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx: "é" is the
// two bytes C3 A9 and counts as 1.
int characterCount(const std::string& utf8) {
    int count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

bool isText(const Expr& expr) {
    return expr.type && expr.type->kind == ColumnKind::Text;
}

// Size of a text operand; 0 when the operand is not text or its size is not known.
int textSize(const Expr& expr) {
    return isText(expr) ? expr.type->size : 0;
}

// An operand that is not text gives size 0, so TO_CHAR of a number or a date is text of unknown
// length.
ColumnType textOfSizeOf(const Expr& expr) {
    return ColumnType::varchar2(textSize(expr));
}

// The type of a choice among branches (CASE, DECODE, NVL): the kind of the first branch whose
// type is known (a NULL branch says nothing); text as long as the longest branch, so that no
// branch's value is longer than its column says.
std::optional<ColumnType> branchesType(const std::vector<const Expr*>& branches) {
    std::optional<ColumnType> type;
    for (const Expr* branch : branches) {
        if (!branch->type)
            continue;
        if (!type) {
            type = branch->type;
        } else if (type->kind == ColumnKind::Text && type->size > 0) {
            // Size 0 is final: the test above lets no later branch raise it again. Sizes 3 and 5
            // give 5, but 3, unknown, 9 give 0, as does a text branch followed by a number.
            type->size = textSize(*branch) > 0 ? std::max(type->size, textSize(*branch)) : 0;
        }
    }
    return type;
}

// The whole literal has to parse as an int: 2.5 stops at the point and gives nothing, and so does
// a value too large for int.
std::optional<int> literalInteger(const Expr& expr) {
    if (expr.kind != ExprKind::NumberLiteral)
        return std::nullopt;
    int value = 0;
    const auto* end = expr.text.data() + expr.text.size();
    const auto [ptr, error] = std::from_chars(expr.text.data(), end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Oracle sizes a concatenation as the sum of its operands; unknown when one of them is.
ColumnType concatenationType(const Expr& left, const Expr& right) {
    // A NULL literal adds no characters, so 'ab' || NULL has size 2. A number or date operand has
    // no known text size and makes the whole size unknown.
    auto size = [](const Expr& operand) -> std::optional<int> {
        if (operand.kind == ExprKind::NullLiteral)
            return 0;
        if (textSize(operand) > 0)
            return textSize(operand);
        return std::nullopt;
    };
    const auto leftSize = size(left);
    const auto rightSize = size(right);
    return ColumnType::varchar2(leftSize && rightSize ? *leftSize + *rightSize : 0);
}

// DATE + n and DATE - n are dates; DATE - DATE is a number of days.
ColumnType arithmeticType(const Expr& expr) {
    // An operand of any other type, or of none, counts as a plain number of days here, so only a
    // date on exactly one side of + gives a date.
    const bool leftDate = isDate(*expr.args[0]);
    const bool rightDate = isDate(*expr.args[1]);
    if (expr.binaryOp == ast::BinaryOp::Add && leftDate != rightDate)
        return ColumnType::date();
    if (expr.binaryOp == ast::BinaryOp::Subtract && leftDate && !rightDate)
        return ColumnType::date();
    return ColumnType::number();
}

// REPLACE keeps the size of its text unless the replacement may be longer than what it replaces.
ColumnType replaceType(const Expr& expr) {
    if (expr.args.size() == 3) {
        const Expr& from = *expr.args[1];
        const Expr& to = *expr.args[2];
        // Lengths can be compared only between literals: REPLACE(x, 'ab', 'c') keeps the size of
        // x, REPLACE(x, 'a', 'bc') does not. With two arguments the matches are just removed, so
        // the text cannot grow.
        const bool notLonger =
            from.kind == ExprKind::StringLiteral &&
            (to.kind == ExprKind::NullLiteral ||
             (to.kind == ExprKind::StringLiteral && characterCount(to.text) <= characterCount(from.text)));
        if (!notLonger)
            return ColumnType::varchar2(0);
    }
    return textOfSizeOf(*expr.args[0]);
}

// Oracle gives DECODE the type of its first result, and takes a NULL first result for text.
std::optional<ColumnType> decodeType(const Expr& expr) {
    std::vector<const Expr*> results;
    // Results stand at the even positions from 2 on. An even argument count means a trailing
    // default: in DECODE(e, s1, r1, d) the loop takes r1 at 2 and the default is the last, at 3.
    for (std::size_t i = 2; i < expr.args.size(); i += 2)
        results.push_back(expr.args[i].get());
    if (expr.args.size() % 2 == 0)
        results.push_back(expr.args.back().get());
    const auto type = branchesType(results);
    // branchesType skips NULL branches, so DECODE(x, 1, NULL, 7) would come out as a number; this
    // turns it into text of unknown size. A type that is already text keeps its computed size.
    if (!results.empty() && results.front()->kind == ExprKind::NullLiteral &&
        (!type || type->kind != ColumnKind::Text))
        return ColumnType::varchar2(0);
    return type;
}

// The argument count must already lie within the built-in's limits: several cases dereference
// first, which is null for a call without arguments. COUNT does not read it, so COUNT(*) needs no
// argument here.
std::optional<ColumnType> builtinType(const Expr& expr, const BuiltinFunction& builtin) {
    const Expr* first = expr.args.empty() ? nullptr : expr.args[0].get();
    switch (builtin.id) {
        case Builtin::Substr:
            if (expr.args.size() == 3) {
                // A positive literal length is taken as the size, even if the source is shorter:
                // SUBSTR(x, 1, 4) is 4. Otherwise the size of the source is the bound, as a part
                // cannot be longer than the whole.
                if (const auto length = literalInteger(*expr.args[2]); length && *length > 0) {
                    return ColumnType::varchar2(*length);
                }
            }
            return textOfSizeOf(*first);
        case Builtin::ToChar:
            return textOfSizeOf(*first);
        case Builtin::ToDate:
            return ColumnType::date();
        case Builtin::Upper:
        case Builtin::Lower:
        case Builtin::Trim:
        case Builtin::Ltrim:
        case Builtin::Rtrim:
            return textOfSizeOf(*first);
        case Builtin::Replace:
            return replaceType(expr);
        case Builtin::Length:
        case Builtin::Count:
        case Builtin::Sum:
        case Builtin::Avg:
            return ColumnType::number();
        case Builtin::Nvl:
            return branchesType({expr.args[0].get(), expr.args[1].get()});
        case Builtin::Decode:
            return decodeType(expr);
        case Builtin::Min:
        case Builtin::Max:
            return first->type;
    }
    return std::nullopt;
}

// Only results count, not the conditions. Without ELSE the missing branch yields NULL, which says
// nothing about the type.
std::optional<ColumnType> caseType(const Expr& expr) {
    std::vector<const Expr*> results;
    for (const auto& when : expr.whens)
        results.push_back(when.second.get());
    if (expr.caseElse)
        results.push_back(expr.caseElse.get());
    return branchesType(results);
}

std::optional<ColumnType> binaryType(const Expr& expr) {
    switch (expr.binaryOp) {
        case ast::BinaryOp::Concatenate:
            return concatenationType(*expr.args[0], *expr.args[1]);
        case ast::BinaryOp::Add:
        case ast::BinaryOp::Subtract:
            return arithmeticType(expr);
        case ast::BinaryOp::Multiply:
        case ast::BinaryOp::Divide:
            return ColumnType::number();
        // Comparisons, AND and OR are conditions and have no column type.
        default:
            return std::nullopt;
    }
}

}  // namespace

bool isDate(const Expr& expr) {
    return expr.type && expr.type->kind == ColumnKind::DateTime;
}

std::optional<ColumnType> expressionType(const Expr& expr, const BuiltinFunction* builtin) {
    switch (expr.kind) {
        case ExprKind::NumberLiteral:
            return ColumnType::number();
        case ExprKind::StringLiteral:
            return ColumnType::varchar2(characterCount(expr.text));
        // A parameter counts as text of unknown size until its value is bound at run time, so
        // rules that test for text apply to it too.
        case ExprKind::Parameter:
            return ColumnType::varchar2(0);
        case ExprKind::Unary:
            return expr.unaryOp == ast::UnaryOp::Not ? std::nullopt : std::optional(ColumnType::number());
        case ExprKind::Binary:
            return binaryType(expr);
        case ExprKind::Function:
            return builtin ? builtinType(expr, *builtin) : std::nullopt;
        case ExprKind::Case:
            return caseType(expr);
        case ExprKind::Paren:
            return expr.args[0]->type;
        // The sub-query must be bound by now, with at least one column, as front() of an empty
        // list is undefined.
        case ExprKind::ScalarQuery:
            return expr.query->columns.front().type;
        default:
            return std::nullopt;
    }
}

}  // namespace plantdb::dialect
