// What every printer of a bound and rewritten statement shares: the shape of queries, compounds,
// ORDER BY, select lists, FROM items, predicates, CASE and the DML statements. An engine's printer
// derives from it and says only what its engine spells differently, through the hooks below: names,
// literals, parameters, functions, operators and where it parenthesises.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

class Printer {
public:
    // Binding strength, weakest first; atoms bind tightest. An engine places each construct on the
    // levels it tells apart, so what it compares keeps the order its own grammar gives.
    enum Precedence {
        OrLevel = 1,
        AndLevel,
        NotLevel,
        IsLevel,
        EqualityLevel,
        RelationLevel,
        PatternLevel,
        OtherOperatorLevel,
        AdditionLevel,
        MultiplicationLevel,
        ConcatenationLevel,
        UnaryLevel,
        AtomLevel,
    };

    // The places of a statement an engine may want to follow while they are printed (see enter).
    enum class Part {
        SelectList,
        Where,
        GroupBy,
        Having,
        OrderBy,
        FirstOrderKey,
        JoinCondition,
        InlineView,
        NextBranch,
        InsertValue,
        InsertQuery,
        Parenthesis,
        LeftOperand,
        Sign,
        Negation,
        RightOperand,
        ThirdOperand,
        ListItem,
        InQuery,
        Exists,
        ScalarQuery,
        Window,
        PartitionKey,
        CaseOperand,
        FirstWhen,
        FirstThen,
        LaterWhen,
        LaterThen,
        CaseElse,
    };

    virtual ~Printer() = default;
    Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    std::string out;

    void query(const ast::Query& q);
    void expr(const ast::Expr& e);
    void list(const std::vector<ast::ExprPtr>& exprs, Part part);
    void insert(const ast::Insert& insert);
    void update(const ast::Update& update);
    void remove(const ast::Delete& remove);

    // Holds a part open while it is printed: enter as it begins, leave as it ends.
    class Within {
    public:
        Within(Printer& printer, Part part) : printer_(printer), part_(part) { printer_.enter(part_); }
        ~Within() { printer_.leave(part_); }
        Within(const Within&) = delete;
        Within& operator=(const Within&) = delete;

    private:
        Printer& printer_;
        Part part_;
    };

protected:
    // ---- Hooks: what an engine follows or spells its own way -----------------------------------

    virtual void enter(Part) {}
    virtual void leave(Part) {}
    // Around every expression printed, outermost first.
    virtual void enterExpression(const ast::Expr&) {}
    virtual void leaveExpression() {}

    virtual int precedence(const ast::Expr& e) const = 0;
    virtual int binaryLevel(ast::BinaryOp op) const = 0;
    // The level below which an operand of IS NULL, BETWEEN, IN or LIKE is parenthesised.
    virtual int predicateOperandLevel(const ast::Expr& predicate) const = 0;

    // A check of a compound before it is printed.
    virtual void compound(const ast::Query&) {}
    // A branch of a compound; leftmost for its left side.
    virtual void branch(const ast::Query& q, bool leftmost) = 0;
    virtual std::string_view setOperatorWord(ast::SetOperator op) const;
    // What a query without ORDER BY adds in its place.
    virtual void unordered(const ast::Query&) {}
    // An ORDER BY key; queryOrder for the query's own ORDER BY, false in a window.
    virtual void orderKey(const ast::Expr& e, bool queryOrder);

    // The result name of a select item.
    virtual void resultName(const ast::SelectItem& item, const Column& column) = 0;
    // Between the items of a FROM list that begins with `leading`.
    virtual std::string_view fromSeparator(const ast::FromItem& leading) const {
        static_cast<void>(leading);
        return ", ";
    }
    virtual void table(const catalog::TableDef& def, const std::vector<ast::Identifier>& written) = 0;
    virtual void inlineView(const ast::FromItem& item);
    // The alias of a FROM item or a DML target: the one the engine's text gives it, and the one written.
    virtual void alias(const std::string& sqlAlias, const std::optional<ast::Identifier>& written);
    // A column of an INSERT's column list or an UPDATE's SET.
    virtual void columnName(const std::string& column) = 0;
    // A value an INSERT or an UPDATE gives a column.
    virtual void columnValue(const catalog::TableDef& table, const std::string& column,
                             const ast::Expr& value);

    virtual void numberLiteral(const ast::Expr& e) { out += e.text; }
    virtual void stringLiteral(const ast::Expr& e);
    virtual void parameter(const ast::Expr& e) = 0;
    virtual void column(const ast::Expr& e) = 0;
    virtual void function(const ast::Expr& e) = 0;
    virtual void unary(const ast::Expr& e);
    virtual void binary(const ast::Expr& e);
    virtual void like(const ast::Expr& e);
    virtual void caseExpr(const ast::Expr& e);
    // The operand of the simple CASE caseExpr.
    virtual void caseOperand(const ast::Expr& caseExpr);

    // ---- What the hooks print with ---------------------------------------------------------------

    // Parenthesised when it binds less tightly than minimum.
    void operand(const ast::Expr& e, int minimum, Part part = Part::LeftOperand);
    void subquery(const ast::Query& q, Part part);
    // name(DISTINCT * args) OVER (PARTITION BY ... ORDER BY ...), as the call has them.
    void functionCall(std::string_view name, const ast::Expr& e);
    void orderItems(const std::vector<ast::OrderItem>& items, bool queryOrder);
    // ELSE ... END of a CASE.
    void caseEnd(const ast::Expr& e);
    void target(const ast::TableTarget& t);

private:
    void block(const ast::QueryBlock& b, const std::vector<Column>& columns);
    void fromItem(const ast::FromItem& item, const ast::FromItem& leading);
    void inList(const ast::Expr& e);
    void between(const ast::Expr& e);
};

// Appends name double-quoted, doubling any quote in it.
void appendQuoted(std::string& out, const std::string& name);
// Appends value as a string literal, doubling any quote in it.
void appendStringLiteral(std::string& out, const std::string& value);

}  // namespace plantdb::dialect
