/*
 * Wraps operands in conversion calls chosen from their bound types, so it has to run after typing
 * and while DECODE can still be recognised by isDecode. The visitor sends DECODE and IN with a
 * sub-query to their own functions and treats comparisons, IN lists and BETWEEN alike. All of them
 * end in wrap, which gives the new call the converted type; a wrapped operand is therefore no
 * longer text to later tests and is not wrapped again.
 */
#include "plantdb/dialect/rewrites/NumberConversionRewrite.h"

#include <algorithm>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/DecodeRewrite.h"
#include "plantdb/dialect/rewrites/ExpressionTypes.h"
#include "plantdb/dialect/rewrites/SqliteCall.h"

namespace plantdb::dialect {
namespace {

bool isNumberType(const std::optional<ColumnType>& type) {
    return type && (type->kind == ColumnKind::Integer || type->kind == ColumnKind::Decimal);
}

bool isTextType(const std::optional<ColumnType>& type) {
    return type && type->kind == ColumnKind::Text;
}

bool isNumber(const ast::Expr& expr) {
    return isNumberType(expr.type);
}

bool isText(const ast::Expr& expr) {
    return isTextType(expr.type);
}

// A converted value is NULL exactly when the value was.
void wrap(ast::ExprPtr& expr, const char* function, ColumnType type) {
    // Position and nullability are read first because expr is null once it has been moved into the
    // argument list.
    const ast::Position pos = expr->pos;
    const bool notNull = expr->notNull;
    std::vector<ast::ExprPtr> args;
    args.push_back(std::move(expr));
    expr = sqliteCall(function, std::move(args), pos, type);
    expr->notNull = notNull;
}

// Does nothing to an operand that is not text, so callers can apply it to a whole list.
void textToNumber(ast::ExprPtr& expr) {
    if (isText(*expr))
        wrap(expr, "ora_as_number", ColumnType::number());
}

// A value as the given type, where Oracle would convert it implicitly.
void convertTo(ast::ExprPtr& expr, const ColumnType& target) {
    // An untyped value stays as it is. Integer and Decimal differ in kind and get past this test,
    // but textToNumber then leaves a number alone.
    if (!expr->type || expr->type->kind == target.kind)
        return;
    switch (target.kind) {
        case ColumnKind::Integer:
        case ColumnKind::Decimal:
            textToNumber(expr);
            break;
        case ColumnKind::Text:
            if (isDate(*expr)) {
                wrap(expr, "ora_date_to_char", ColumnType::varchar2(0));
            } else if (isNumber(*expr)) {
                wrap(expr, "ora_to_char", ColumnType::varchar2(0));
            }
            break;
        // Only text turns into a date; a number stays unconverted.
        case ColumnKind::DateTime:
            if (isText(*expr))
                wrap(expr, "ora_as_date", ColumnType::date());
            break;
        case ColumnKind::Binary:
            break;
    }
}

// The type DECODE compares in: that of its first search value. A NULL literal is text to Oracle.
std::optional<ColumnType> comparisonType(const ast::Expr& firstSearch) {
    if (firstSearch.kind == ast::ExprKind::NullLiteral)
        return ColumnType::varchar2(0);
    return firstSearch.type;
}

// Every result converts to the type of DECODE, that of its first result (DECODE(x, 1, 7, '8') is the
// number 8, DECODE(x, 1, 'um', 2) the text '2'), as Oracle converts them.
void convertDecode(ast::Expr& decode) {
    auto& args = decode.args;
    if (decode.type) {
        // In DECODE(e, s1, r1, s2, r2, d) the results are at 2 and 4, and the even count of 6
        // marks the last argument as the default.
        for (std::size_t i = 2; i < args.size(); i += 2)
            convertTo(args[i], *decode.type);
        if (args.size() % 2 == 0)
            convertTo(args.back(), *decode.type);
    }
    const auto target = comparisonType(*args[1]);
    if (!target)
        return;
    convertTo(args[0], *target);
    // The bound i + 1 < size keeps a trailing default out of the search values: with four
    // arguments, position 3 is the default and the loop does not run. s1 at position 1 sets the
    // type and needs no conversion.
    for (std::size_t i = 3; i + 1 < args.size(); i += 2)
        convertTo(args[i], *target);
}

void convertInQuery(ast::Expr& in) {
    const auto& column = in.query->columns.front().type;
    if (isText(*in.args[0]) && isNumberType(column)) {
        textToNumber(in.args[0]);
    } else if (isNumber(*in.args[0]) && isTextType(column)) {
        // The conversion goes inside the sub-query, on its select expressions. The recorded column
        // type has to change with them, or later readers would still take the column for text.
        forEachSelectItem(*in.query, 0, textToNumber);
        in.query->columns.front().type = ColumnType::number();
    }
}

class NumberConversions : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        // DECODE and IN with a sub-query return early, since the general rule below would treat
        // their arguments as one flat list of operands.
        if (isDecode(*expr)) {
            convertDecode(*expr);
            return;
        }
        if (expr->kind == ast::ExprKind::InQuery) {
            convertInQuery(*expr);
            return;
        }
        const bool listLike = expr->kind == ast::ExprKind::InList || expr->kind == ast::ExprKind::Between;
        if (!ast::isComparison(*expr) && !listLike)
            return;
        auto& args = expr->args;
        const auto any = [&](bool (*test)(const ast::Expr&)) {
            return std::any_of(args.begin(), args.end(), [&](const ast::ExprPtr& arg) { return test(*arg); });
        };
        // Without a number there is nothing to convert to, and a single date leaves the whole
        // comparison to the date rule. '8' > 9 goes on and wraps '8'; 'a' < 'b' stops here.
        if (!any(isNumber) || any(isDate))
            return;
        // Position 0 is the tested value and the rest are what it is compared with. A number
        // tested against '010' and 7 passes, and so does a text tested only against numbers.
        if (listLike && isText(*args[0]) &&
            std::any_of(args.begin() + 1, args.end(), [](const ast::ExprPtr& arg) { return isText(*arg); })) {
            throw DatabaseError("ORA-03001",
                                "unimplemented feature: text compared with both text and numbers",
                                expr->pos.line, expr->pos.column);
        }
        for (auto& arg : args)
            textToNumber(arg);
    }
};

}  // namespace

void rewriteNumberConversions(ast::Statement& statement) {
    NumberConversions visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
