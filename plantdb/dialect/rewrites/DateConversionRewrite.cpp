/*
 * Wraps values in ora_as_date where a date is expected: beside a date operand in comparisons, IN
 * lists and BETWEEN, and in INSERT or UPDATE values bound for date columns. One walk handles the
 * comparisons, then the stored values are converted from the target's column types. Expression
 * types and tableDef must already be filled in.
 */
#include "plantdb/dialect/rewrites/DateConversionRewrite.h"

#include <algorithm>
#include <type_traits>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/ExpressionTypes.h"
#include "plantdb/dialect/rewrites/SqliteCall.h"

namespace plantdb::dialect {
namespace {

// NULL needs no conversion; a date is already one.
void convertToDate(ast::ExprPtr& expr) {
    if (isDate(*expr) || expr->kind == ast::ExprKind::NullLiteral)
        return;
    // Read before the move below, which leaves expr null.
    const ast::Position pos = expr->pos;
    std::vector<ast::ExprPtr> args;
    args.push_back(std::move(expr));
    expr = sqliteCall("ora_as_date", std::move(args), pos, ColumnType::date());
}

class DateComparisons : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        const bool listLike = expr->kind == ast::ExprKind::InList || expr->kind == ast::ExprKind::Between;
        if (!ast::isComparison(*expr) && !listLike)
            return;
        auto& args = expr->args;
        // One date operand converts all the others: in d BETWEEN 'a' AND 'b' both bounds are
        // wrapped, while a comparison of texts alone stays as it is.
        if (std::none_of(args.begin(), args.end(), [](const ast::ExprPtr& arg) { return isDate(*arg); }))
            return;
        for (auto& arg : args)
            convertToDate(arg);
    }
};

// A column the table doesn't have counts as not a date.
bool isDateColumn(const catalog::TableDef& table, const ast::Identifier& column) {
    const catalog::ColumnDef* def = table.findColumn(column.normalized());
    return def && def->type.kind == ColumnKind::DateTime;
}

// Columns and values pair by index, so values needs an entry for each date column listed; an empty
// column list converts nothing.
void convertInsert(ast::Insert& insert) {
    for (std::size_t i = 0; i < insert.columns.size(); ++i) {
        if (!isDateColumn(*insert.target.tableDef, insert.columns[i]))
            continue;
        if (insert.query) {
            forEachSelectItem(*insert.query, i, convertToDate);
        } else {
            convertToDate(insert.values[i]);
        }
    }
}

void convertUpdate(ast::Update& update) {
    for (auto& [column, value] : update.assignments) {
        if (isDateColumn(*update.target.tableDef, column))
            convertToDate(value);
    }
}

}  // namespace

void rewriteDateComparisons(ast::Statement& statement) {
    DateComparisons visitor;
    walk(statement, visitor);
    if (auto* insert = std::get_if<ast::Insert>(&statement))
        convertInsert(*insert);
    if (auto* update = std::get_if<ast::Update>(&statement))
        convertUpdate(*update);
}

}  // namespace plantdb::dialect
