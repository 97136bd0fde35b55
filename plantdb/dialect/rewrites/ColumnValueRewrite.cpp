#include "plantdb/dialect/rewrites/ColumnValueRewrite.h"

#include <algorithm>
#include <string>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/SqliteCall.h"

namespace plantdb::dialect {
namespace {

ast::ExprPtr literal(ast::ExprKind kind, std::string text, ast::Position pos) {
    auto node = std::make_unique<ast::Expr>();
    node->kind = kind;
    node->pos = pos;
    node->text = std::move(text);
    node->notNull = true;
    return node;
}

ast::ExprPtr numberLiteral(int value, ast::Position pos) {
    return literal(ast::ExprKind::NumberLiteral, std::to_string(value), pos);
}

// The column as Oracle's messages name it: "QUIRA"."CLAUSULA_IN"."CARACTER".
std::string quotedName(const catalog::TableDef& table, const catalog::ColumnDef& column) {
    return '"' + table.schema + "\".\"" + table.name + "\".\"" + column.name + '"';
}

// Characters of UTF-8 text: every byte but the continuation bytes 10xxxxxx starts one.
std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A literal that the column holds as written needs no call: a whole number of few enough digits, text of
// few enough characters. Anything else is decided at run time, where the error is raised.
bool holdsAsWritten(const ast::Expr& value, const ColumnType& type) {
    if (value.kind == ast::ExprKind::NullLiteral)
        return true;
    if (value.kind == ast::ExprKind::StringLiteral && type.kind == ColumnKind::Text)
        return characterCount(value.text) <= static_cast<std::size_t>(type.size);
    if (value.kind == ast::ExprKind::NumberLiteral && type.kind != ColumnKind::Text) {
        const std::string& digits = value.text;
        if (digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
        return static_cast<int>(digits.size() - first) <= type.precision - type.scale;
    }
    return false;
}

void fitToColumn(ast::ExprPtr& value, const catalog::TableDef& table, const catalog::ColumnDef& column) {
    if (holdsAsWritten(*value, column.type))
        return;
    const ColumnType& type = column.type;
    const ast::Position pos = value->pos;
    std::vector<ast::ExprPtr> args;
    args.push_back(std::move(value));
    if (type.kind == ColumnKind::Text) {
        args.push_back(numberLiteral(type.size, pos));
        args.push_back(literal(ast::ExprKind::StringLiteral, quotedName(table, column), pos));
        value = sqliteCall("ora_text_column", std::move(args), pos, type);
    } else {
        args.push_back(numberLiteral(type.precision, pos));
        args.push_back(numberLiteral(type.scale, pos));
        value = sqliteCall("ora_number_column", std::move(args), pos, type);
    }
}

// The declared column when it limits what it holds; null for the others.
const catalog::ColumnDef* limitedColumn(const catalog::TableDef& table, const ast::Identifier& name) {
    const catalog::ColumnDef* column = table.findColumn(name.normalized());
    if (!column)
        return nullptr;
    const ColumnType& type = column->type;
    const bool number = type.kind == ColumnKind::Integer || type.kind == ColumnKind::Decimal;
    if ((number && type.precision > 0) || (type.kind == ColumnKind::Text && type.size > 0))
        return column;
    return nullptr;
}

void fitInsert(ast::Insert& insert) {
    const catalog::TableDef& table = *insert.target.tableDef;
    for (std::size_t i = 0; i < insert.columns.size(); ++i) {
        const catalog::ColumnDef* column = limitedColumn(table, insert.columns[i]);
        if (!column)
            continue;
        const auto fit = [&](ast::ExprPtr& value) { fitToColumn(value, table, *column); };
        if (insert.query) {
            forEachSelectItem(*insert.query, i, fit);
        } else {
            fit(insert.values[i]);
        }
    }
}

void fitUpdate(ast::Update& update) {
    const catalog::TableDef& table = *update.target.tableDef;
    for (auto& [name, value] : update.assignments) {
        if (const catalog::ColumnDef* column = limitedColumn(table, name))
            fitToColumn(value, table, *column);
    }
}

}  // namespace

void rewriteColumnValues(ast::Statement& statement) {
    if (auto* insert = std::get_if<ast::Insert>(&statement))
        fitInsert(*insert);
    if (auto* update = std::get_if<ast::Update>(&statement))
        fitUpdate(*update);
}

}  // namespace plantdb::dialect
