/*
 * Walks a bound statement tree and appends its SQL text to out in the order it visits the nodes,
 * so the call order is the text order. The statement methods descend through block and fromItem to
 * expr, which dispatches on the node kind and comes back through operand, list and subquery for
 * nested parts. Virtual hooks supply what an engine spells differently. Within and ExpressionScope
 * objects pair each enter with a leave, so a derived printer can keep running counts of where it
 * is. Operator nesting rests on precedence levels, with parentheses added where a child binds too
 * loosely.
 */
#include "plantdb/dialect/printer/Printer.h"

namespace plantdb::dialect {
namespace {

// Calls the expression hooks around one expression.
class ExpressionScope {
public:
    // The hooks come as member pointers because they are protected: expr may name them, this class
    // may not. A call through the pointer still reaches the derived printer's override. If enter
    // throws, the destructor does not run and leave is not called.
    ExpressionScope(Printer& printer, const ast::Expr& e, void (Printer::*enter)(const ast::Expr&),
                    void (Printer::*leave)())
        : printer_(printer), leave_(leave) {
        (printer_.*enter)(e);
    }
    ~ExpressionScope() { (printer_.*leave_)(); }
    ExpressionScope(const ExpressionScope&) = delete;
    ExpressionScope& operator=(const ExpressionScope&) = delete;

private:
    Printer& printer_;
    void (Printer::*leave_)();
};

}  // namespace

// The name a"b comes out as "a""b". Characters other than the quote pass through unchanged, and an
// empty name gives just the two quotes.
void appendQuoted(std::string& out, const std::string& name) {
    out += '"';
    for (const char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// O'Neil comes out as 'O''Neil'. A backslash is copied as it stands.
void appendStringLiteral(std::string& out, const std::string& value) {
    out += '\'';
    for (const char c : value) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
}

void Printer::query(const ast::Query& q) {
    if (q.block) {
        block(*q.block, q.columns);
    } else {
        // Runs before either branch adds text, so an override can refuse the whole compound by
        // throwing.
        compound(q);
        branch(*q.left, true);
        out += ' ';
        out += setOperatorWord(q.setOperator);
        out += ' ';
        // Opened only after the left branch and the operator are written, so the part covers the
        // right branch alone.
        const Within next(*this, Part::NextBranch);
        branch(*q.right, false);
    }
    // Written after both branches, so in a compound the keys sort the combined rows, not those of
    // the last branch.
    if (!q.orderBy.empty()) {
        out += " ORDER BY ";
        const Within order(*this, Part::OrderBy);
        orderItems(q.orderBy, true);
    } else {
        unordered(q);
    }
}

void Printer::expr(const ast::Expr& e) {
    // Lives until the switch is done, so the hooks see child expressions nested inside their
    // parent, and leave runs even when a child throws.
    const ExpressionScope scope(*this, e, &Printer::enterExpression, &Printer::leaveExpression);
    using ast::ExprKind;
    switch (e.kind) {
        case ExprKind::NumberLiteral:
            numberLiteral(e);
            break;
        case ExprKind::StringLiteral:
            stringLiteral(e);
            break;
        case ExprKind::NullLiteral:
            out += "NULL";
            break;
        case ExprKind::Parameter:
            parameter(e);
            break;
        case ExprKind::Name:
            column(e);
            break;
        case ExprKind::Function:
            function(e);
            break;
        case ExprKind::Unary:
            unary(e);
            break;
        case ExprKind::Binary:
            binary(e);
            break;
        case ExprKind::Like:
            like(e);
            break;
        case ExprKind::IsNull:
            // With SQLite's levels a comparison tested for null prints as (a = b) IS NULL:
            // equality ranks below the RelationLevel that predicateOperandLevel asks for.
            operand(*e.args[0], predicateOperandLevel(e));
            out += e.negated ? " IS NOT NULL" : " IS NULL";
            break;
        case ExprKind::Between:
            between(e);
            break;
        case ExprKind::InList:
            inList(e);
            break;
        case ExprKind::InQuery:
            operand(*e.args[0], predicateOperandLevel(e));
            out += e.negated ? " NOT IN " : " IN ";
            subquery(*e.query, Part::InQuery);
            break;
        case ExprKind::Exists:
            out += e.negated ? "NOT EXISTS " : "EXISTS ";
            subquery(*e.query, Part::Exists);
            break;
        case ExprKind::ScalarQuery:
            subquery(*e.query, Part::ScalarQuery);
            break;
        case ExprKind::Case:
            caseExpr(e);
            break;
        // Parentheses present in the tree are always kept, and the expression inside needs no
        // level test.
        case ExprKind::Paren: {
            out += "(";
            const Within inside(*this, Part::Parenthesis);
            expr(*e.args[0]);
            out += ")";
            break;
        }
    }
}

// One part stays open across all the items, so each is printed at the same place as far as enter
// and leave can tell. An empty vector writes nothing.
void Printer::list(const std::vector<ast::ExprPtr>& exprs, Part part) {
    const Within item(*this, part);
    for (std::size_t i = 0; i < exprs.size(); ++i) {
        if (i > 0)
            out += ", ";
        expr(*exprs[i]);
    }
}

void Printer::insert(const ast::Insert& insert) {
    out += "INSERT INTO ";
    // Calls table rather than target, so an INSERT gets no alias.
    table(*insert.target.tableDef, insert.target.table);
    out += " (";
    for (std::size_t i = 0; i < insert.columns.size(); ++i) {
        if (i > 0)
            out += ", ";
        columnName(insert.columns[i].normalized());
    }
    out += ") ";
    // The query takes the place of VALUES, hence the early return.
    if (insert.query) {
        const Within select(*this, Part::InsertQuery);
        query(*insert.query);
        return;
    }
    out += "VALUES (";
    {
        const Within value(*this, Part::InsertValue);
        for (std::size_t i = 0; i < insert.values.size(); ++i) {
            if (i > 0)
                out += ", ";
            // values and columns run in parallel: the i-th value belongs to the i-th column, so
            // columns must be at least as long as values.
            columnValue(*insert.target.tableDef, insert.columns[i].normalized(), *insert.values[i]);
        }
    }
    out += ")";
}

// No Part is opened around the assigned values or the condition, here or in remove. A printer that
// tracks depth must allow for them from the start, as SqlitePrinter does with its statement
// entries.
void Printer::update(const ast::Update& update) {
    out += "UPDATE ";
    target(update.target);
    out += " SET ";
    for (std::size_t i = 0; i < update.assignments.size(); ++i) {
        if (i > 0)
            out += ", ";
        const std::string column = update.assignments[i].first.normalized();
        columnName(column);
        out += " = ";
        columnValue(*update.target.tableDef, column, *update.assignments[i].second);
    }
    if (update.where) {
        out += " WHERE ";
        expr(*update.where);
    }
}

void Printer::remove(const ast::Delete& remove) {
    out += "DELETE FROM ";
    target(remove.target);
    if (remove.where) {
        out += " WHERE ";
        expr(*remove.where);
    }
}

std::string_view Printer::setOperatorWord(ast::SetOperator op) const {
    return op == ast::SetOperator::Minus ? "EXCEPT" : spelling(op);
}

void Printer::orderKey(const ast::Expr& e, bool) {
    expr(e);
}

void Printer::inlineView(const ast::FromItem& item) {
    subquery(*item.subquery, Part::InlineView);
}

void Printer::alias(const std::string& sqlAlias, const std::optional<ast::Identifier>&) {
    out += " AS ";
    appendQuoted(out, sqlAlias);
}

void Printer::columnValue(const catalog::TableDef&, const std::string&, const ast::Expr& value) {
    expr(value);
}

void Printer::stringLiteral(const ast::Expr& e) {
    appendStringLiteral(out, e.text);
}

// NOT accepts an operand of its own level, so NOT NOT x stays bare while NOT (a AND b) gets its
// parentheses.
void Printer::unary(const ast::Expr& e) {
    if (e.unaryOp == ast::UnaryOp::Not) {
        out += "NOT ";
        operand(*e.args[0], NotLevel, Part::Negation);
        return;
    }
    // -(-x), never --x, which reads as a comment.
    out += spelling(e.unaryOp);
    operand(*e.args[0], AtomLevel, Part::Sign);
}

// Operators group to the left: the left operand may share the level, the right one must bind
// tighter. For a - (b - c) the right side has level 9 against a minimum of 10 and is
// parenthesised, while (a - b) - c prints as a - b - c. AND and OR give the same result either
// way, so their right side may share the level too. Comparisons demand a tighter left side as
// well, giving (a = b) = c.
void Printer::binary(const ast::Expr& e) {
    const int level = binaryLevel(e.binaryOp);
    const bool associative = level == OrLevel || level == AndLevel;
    const bool comparison = ast::isComparison(e) || e.binaryOp == ast::BinaryOp::NullSafeEqual;
    operand(*e.args[0], comparison ? level + 1 : level);
    out += ' ';
    out += spelling(e.binaryOp);
    out += ' ';
    operand(*e.args[1], associative ? level : level + 1, Part::RightOperand);
}

void Printer::like(const ast::Expr& e) {
    const int level = predicateOperandLevel(e);
    operand(*e.args[0], level);
    out += e.negated ? " NOT LIKE " : " LIKE ";
    operand(*e.args[1], level, Part::RightOperand);
    // The third argument exists only when the statement has an ESCAPE.
    if (e.args.size() > 2) {
        out += " ESCAPE ";
        operand(*e.args[2], level, Part::ThirdOperand);
    }
}

void Printer::caseExpr(const ast::Expr& e) {
    out += "CASE";
    // Present only in the simple form, CASE x WHEN 1; the searched form goes straight to its first
    // WHEN.
    if (e.caseOperand) {
        out += " ";
        // This local hides the operand method until the block ends; caseOperand is a different
        // name and still resolves.
        const Within operand(*this, Part::CaseOperand);
        caseOperand(e);
    }
    bool first = true;
    for (const auto& [condition, result] : e.whens) {
        out += " WHEN ";
        {
            // Closed before THEN is written, so a condition and its result are never open
            // together.
            const Within when(*this, first ? Part::FirstWhen : Part::LaterWhen);
            expr(*condition);
        }
        out += " THEN ";
        const Within then(*this, first ? Part::FirstThen : Part::LaterThen);
        expr(*result);
        // Changing the flag while then is still open is harmless, as Within stored its part when
        // it was made.
        first = false;
    }
    caseEnd(e);
}

void Printer::caseOperand(const ast::Expr& caseExpr) {
    expr(*caseExpr.caseOperand);
}

// An equal level passes without parentheses, so callers ask for level + 1 where a tie must be
// grouped. When parentheses are added, the Parenthesis part opens inside the operand's own part
// and both count for the nested expression.
void Printer::operand(const ast::Expr& e, int minimum, Part part) {
    const Within inside(*this, part);
    if (precedence(e) >= minimum) {
        expr(e);
        return;
    }
    out += "(";
    {
        const Within parenthesis(*this, Part::Parenthesis);
        expr(e);
    }
    out += ")";
}

void Printer::subquery(const ast::Query& q, Part part) {
    out += "(";
    const Within inside(*this, part);
    query(q);
    out += ")";
}

void Printer::functionCall(std::string_view name, const ast::Expr& e) {
    out += name;
    out += '(';
    if (e.distinct)
        out += "DISTINCT ";
    if (e.star)
        out += "*";
    // For COUNT(*) the star is already written and an empty args adds nothing.
    list(e.args, Part::ListItem);
    out += ")";
    if (!e.over)
        return;
    out += " OVER (";
    // Stays open over both lists, so their keys count as inside the window. A window with neither
    // list prints as OVER ().
    const Within window(*this, Part::Window);
    if (!e.over->partitionBy.empty()) {
        out += "PARTITION BY ";
        list(e.over->partitionBy, Part::PartitionKey);
    }
    if (!e.over->orderBy.empty()) {
        // The leading space is needed only after a PARTITION BY list.
        out += e.over->partitionBy.empty() ? "ORDER BY " : " ORDER BY ";
        orderItems(e.over->orderBy, false);
    }
    out += ")";
}

void Printer::orderItems(const std::vector<ast::OrderItem>& items, bool queryOrder) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        // The first key has a part of its own because an engine may count it differently:
        // SqlitePrinter adds nothing for it and the list item entries for later ones.
        const Within item(*this, i == 0 ? Part::FirstOrderKey : Part::ListItem);
        orderKey(*items[i].expr, queryOrder);
        if (items[i].descending)
            out += " DESC";
        // Tested twice on purpose: first whether the order of nulls was given at all, then which
        // one. When it was not, the engine's default applies.
        if (items[i].nullsFirst)
            out += *items[i].nullsFirst ? " NULLS FIRST" : " NULLS LAST";
    }
}

// Without an ELSE nothing is written for it, and SQL then yields NULL when no WHEN matches.
void Printer::caseEnd(const ast::Expr& e) {
    if (e.caseElse) {
        out += " ELSE ";
        const Within otherwise(*this, Part::CaseElse);
        expr(*e.caseElse);
    }
    out += " END";
}

void Printer::target(const ast::TableTarget& t) {
    table(*t.tableDef, t.table);
    alias(t.sqlAlias, t.alias);
}

// columns must hold a result column for each select item, in the same order, since both are read
// with one index. FROM is written unconditionally, so the block needs at least one item there.
void Printer::block(const ast::QueryBlock& b, const std::vector<Column>& columns) {
    out += b.distinct ? "SELECT DISTINCT " : "SELECT ";
    {
        const Within item(*this, Part::SelectList);
        for (std::size_t i = 0; i < b.items.size(); ++i) {
            if (i > 0)
                out += ", ";
            expr(*b.items[i].expr);
            resultName(b.items[i], columns[i]);
        }
    }
    out += " FROM ";
    for (std::size_t i = 0; i < b.from.size(); ++i)
        fromItem(b.from[i], b.from.front());
    if (b.where) {
        out += " WHERE ";
        const Within where(*this, Part::Where);
        expr(*b.where);
    }
    if (!b.groupBy.empty()) {
        out += " GROUP BY ";
        list(b.groupBy, Part::GroupBy);
    }
    if (b.having) {
        out += " HAVING ";
        const Within having(*this, Part::Having);
        expr(*b.having);
    }
}

// The first item is recognised by its address, so leading must refer to the element of the same
// vector, not to a copy. Otherwise the list would begin with a separator.
void Printer::fromItem(const ast::FromItem& item, const ast::FromItem& leading) {
    if (item.leftJoinOn) {
        out += " LEFT JOIN ";
    } else if (&item != &leading) {
        // The separator depends on the item that leads the list, not on this one: SqlitePrinter
        // joins with CROSS JOIN when the leader is a hoisted view.
        out += fromSeparator(leading);
    }
    if (item.subquery) {
        inlineView(item);
    } else {
        table(*item.tableDef, item.table);
    }
    alias(item.sqlAlias, item.alias);
    if (item.leftJoinOn) {
        out += " ON (";
        const Within on(*this, Part::JoinCondition);
        expr(*item.leftJoinOn);
        out += ")";
    }
}

// args[0] is the value tested and the list starts at index 1: x IN (1, 2) arrives as x, 1, 2. The
// list items stand between commas and need no level test.
void Printer::inList(const ast::Expr& e) {
    operand(*e.args[0], predicateOperandLevel(e));
    out += e.negated ? " NOT IN (" : " IN (";
    const Within item(*this, Part::ListItem);
    for (std::size_t i = 1; i < e.args.size(); ++i) {
        if (i > 1)
            out += ", ";
        expr(*e.args[i]);
    }
    out += ")";
}

// The operand level also protects the AND written here: with SQLite's levels a bound that is
// itself an AND is parenthesised and cannot be taken for the separator.
void Printer::between(const ast::Expr& e) {
    const int level = predicateOperandLevel(e);
    operand(*e.args[0], level);
    out += e.negated ? " NOT BETWEEN " : " BETWEEN ";
    operand(*e.args[1], level, Part::RightOperand);
    out += " AND ";
    operand(*e.args[2], level, Part::ThirdOperand);
}

}  // namespace plantdb::dialect
