/*
 * Simplifies window functions in place as walk hands over each expression: it drops an ORDER BY
 * that repeats partition columns, and puts the bare column where MAX or MIN of a partition column
 * stood. Both rules rest on partitionedBy, which compares bound columns.
 */
#include "plantdb/dialect/rewrites/WindowRewrite.h"

#include <algorithm>

#include "plantdb/dialect/parser/AstWalk.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;
using ast::withoutParens;

bool isColumn(const Expr& expr) {
    return expr.kind == ExprKind::Name && expr.column.has_value();
}

// The window is partitioned by the column `expr` names.
bool partitionedBy(const ast::WindowSpec& window, const Expr& expr) {
    const Expr& column = withoutParens(expr);
    if (!isColumn(column))
        return false;
    return std::any_of(window.partitionBy.begin(), window.partitionBy.end(), [&](const ast::ExprPtr& key) {
        const Expr& keyColumn = withoutParens(*key);
        return isColumn(keyColumn) && *keyColumn.column == *column.column;
    });
}

// A database routine or a qualified name that ends in MAX is not the built-in function.
bool isExtremeOfColumn(const Expr& expr) {
    if (expr.routine || expr.name.size() != 1 || expr.star || expr.args.size() != 1)
        return false;
    const std::string name = expr.name[0].normalized();
    return name == "MAX" || name == "MIN";
}

class Windows : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (expr->kind != ExprKind::Function || !expr->over)
            return;
        ast::WindowSpec& window = *expr->over;
        // All or nothing: PARTITION BY a ORDER BY a, b keeps both order items, as b still
        // separates rows.
        if (std::all_of(window.orderBy.begin(), window.orderBy.end(),
                        [&](const ast::OrderItem& item) { return partitionedBy(window, *item.expr); })) {
            window.orderBy.clear();
        }
        if (isExtremeOfColumn(*expr) && partitionedBy(window, *expr->args[0])) {
            // The assignment drops the function node, and window with it, so neither may be used
            // afterwards.
            ast::ExprPtr value = std::move(expr->args[0]);
            expr = std::move(value);
        }
    }
};

}  // namespace

void rewriteWindows(ast::Statement& statement) {
    Windows visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
