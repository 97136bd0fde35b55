/*
 * Checks a bound block against the two rules and throws DatabaseError at the position of the first
 * expression that breaks one; the tree is never changed. Both checks rest on sameExpression, a
 * structural comparison that decides whether an expression is one of the GROUP BY or select list
 * expressions. checkGroupedBlock first finds out whether the block is grouped at all and then lets
 * GroupedBlock descend through each expression. checkDistinctOrder compares whole ORDER BY items
 * only.
 */
#include "plantdb/dialect/rewrites/GroupingRules.h"

#include <algorithm>
#include <string>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/OracleFunctions.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;
using ast::withoutParens;

// Each part is followed by a dot, so a name of two parts gives "A.B." and cannot equal a single
// part "AB.".
std::string functionName(const Expr& expr) {
    std::string name;
    for (const auto& part : expr.name)
        name += part.normalized() + ".";
    return name;
}

// Declared ahead because the helpers below and sameExpression call each other.
bool sameExpression(const Expr& left, const Expr& right);

bool sameAll(const std::vector<ast::ExprPtr>& left, const std::vector<ast::ExprPtr>& right) {
    // The form of std::equal with both ends also compares lengths, so lists of different length
    // are not the same and neither is read past its end.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](const ast::ExprPtr& a, const ast::ExprPtr& b) { return sameExpression(*a, *b); });
}

bool sameOptional(const ast::ExprPtr& left, const ast::ExprPtr& right) {
    return (!left && !right) || (left && right && sameExpression(*left, *right));
}

bool sameWindow(const ast::WindowSpec* left, const ast::WindowSpec* right) {
    // Two calls without a window match; a call with a window never matches one without.
    if (!left || !right)
        return left == right;
    return sameAll(left->partitionBy, right->partitionBy) &&
           std::equal(left->orderBy.begin(), left->orderBy.end(), right->orderBy.begin(),
                      right->orderBy.end(), [](const ast::OrderItem& a, const ast::OrderItem& b) {
                          return a.descending == b.descending && a.nullsFirst == b.nullsFirst &&
                                 sameExpression(*a.expr, *b.expr);
                      });
}

// The same expression as written, up to parentheses, case of names and blanks. Sub-queries are
// never taken for the same.
bool sameExpression(const Expr& leftWritten, const Expr& rightWritten) {
    const Expr& left = withoutParens(leftWritten);
    const Expr& right = withoutParens(rightWritten);
    // These fields are compared for every kind of node, so the default case below has only the
    // arguments left to compare.
    if (left.kind != right.kind || left.text != right.text || left.binaryOp != right.binaryOp ||
        left.unaryOp != right.unaryOp || left.negated != right.negated || left.query || right.query) {
        return false;
    }
    switch (left.kind) {
        case ExprKind::Name:
            // Bound columns are compared by what they resolved to, not by spelling, so E.NAME and
            // NAME match when both mean the same column. The written name decides only if neither
            // side is bound.
            if (left.column || right.column)
                return left.column && right.column && *left.column == *right.column;
            return functionName(left) == functionName(right);
        case ExprKind::Function:
            return functionName(left) == functionName(right) && left.distinct == right.distinct &&
                   left.star == right.star && sameAll(left.args, right.args) &&
                   sameWindow(left.over.get(), right.over.get());
        case ExprKind::Case:
            return sameOptional(left.caseOperand, right.caseOperand) &&
                   sameOptional(left.caseElse, right.caseElse) &&
                   std::equal(left.whens.begin(), left.whens.end(), right.whens.begin(), right.whens.end(),
                              [](const auto& a, const auto& b) {
                                  return sameExpression(*a.first, *b.first) &&
                                         sameExpression(*a.second, *b.second);
                              });
        default:
            return sameAll(left.args, right.args);
    }
}

[[noreturn]] void fail(const char* code, const char* message, ast::Position pos) {
    throw DatabaseError(code, message, pos.line, pos.column);
}

class GroupedBlock {
public:
    explicit GroupedBlock(const ast::QueryBlock& block) : block_(block) {}

    // A column of this block may stand only inside a group function or a GROUP BY expression;
    // correlated columns and output columns are fixed for the group. Sub-queries are left to
    // themselves.
    void check(const Expr& expr) const {
        // Stopping here is what permits columns further down: SUM(a) is accepted whole, and with
        // GROUP BY a + b the descent through (a + b) * 2 ends at a + b. For a * 2 it goes on to
        // the bare a, which fails.
        if (isGroupFunction(expr) || isGroupExpression(expr) || expr.query)
            return;
        if (expr.kind == ExprKind::Name && expr.column && expr.column->outerLevels == 0 &&
            !expr.column->itemAlias.empty()) {
            // Without GROUP BY the block is grouped by HAVING or a group function alone, which
            // makes all its rows one group.
            if (block_.groupBy.empty())
                fail("ORA-00937", "not a single-group group function", expr.pos);
            fail("ORA-00979", "not a GROUP BY expression", expr.pos);
        }
        forEachPart(expr, [&](const Expr& part) { check(part); });
    }

private:
    bool isGroupExpression(const Expr& expr) const {
        return std::any_of(block_.groupBy.begin(), block_.groupBy.end(),
                           [&](const ast::ExprPtr& group) { return sameExpression(*group, expr); });
    }

    const ast::QueryBlock& block_;
};

// A number literal in ORDER BY names a select list position, as in ORDER BY 2, and so is selected
// by definition.
bool isPosition(const Expr& expr) {
    return expr.kind == ExprKind::NumberLiteral;
}
// An empty item alias marks a column that comes from no FROM item but from the select list itself.
bool isOutputColumn(const Expr& expr) {
    return expr.column && expr.column->itemAlias.empty();
}

void checkGroupedBlock(const ast::QueryBlock& block, const std::vector<ast::OrderItem>& orderBy) {
    // A group function in ORDER BY is enough: SELECT a FROM t ORDER BY COUNT(*) is grouped, and
    // its a then raises ORA-00937.
    bool grouped = !block.groupBy.empty() || block.having;
    for (const auto& item : block.items)
        grouped = grouped || hasGroupFunction(*item.expr);
    for (const auto& item : orderBy)
        grouped = grouped || hasGroupFunction(*item.expr);
    if (!grouped)
        return;
    // WHERE is not checked, because it filters single rows before any group exists.
    const GroupedBlock rules(block);
    for (const auto& item : block.items)
        rules.check(*item.expr);
    if (block.having)
        rules.check(*block.having);
    for (const auto& item : orderBy)
        rules.check(*item.expr);
}

// Once duplicates are removed, a sort key outside the select list could have several values for
// one output row.
void checkDistinctOrder(const ast::QueryBlock& block, const std::vector<ast::OrderItem>& orderBy) {
    if (!block.distinct)
        return;
    for (const auto& item : orderBy) {
        const Expr& expr = *item.expr;
        if (isPosition(expr) || isOutputColumn(expr))
            continue;
        // The item has to match a whole select expression: with SELECT DISTINCT a, b, ordering by
        // a + b is refused although both columns are selected.
        const bool selected = std::any_of(
            block.items.begin(), block.items.end(),
            [&](const ast::SelectItem& selectItem) { return sameExpression(*selectItem.expr, expr); });
        if (!selected)
            fail("ORA-01791", "not a SELECTed expression", expr.pos);
    }
}

}  // namespace

void checkGrouping(const ast::QueryBlock& block, const std::vector<ast::OrderItem>& orderBy) {
    // Grouping goes first, so a block that breaks both rules reports the grouping error.
    checkGroupedBlock(block, orderBy);
    checkDistinctOrder(block, orderBy);
}

}  // namespace plantdb::dialect
