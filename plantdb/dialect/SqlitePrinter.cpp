/*
 * Turns a bound and rewritten syntax tree into SQLite text. Each entry point creates one Printer,
 * whose methods descend the tree recursively and append to a shared output string, adding
 * parentheses where SQLite's precedence would otherwise regroup the terms. Inline views that
 * select routine calls go into a separate WITH list, which is joined to the front once the rest is
 * printed. Names must be bound, functions mapped and parameters numbered before printing; an
 * unbound name or an unmapped function raises std::logic_error.
 */
#include "plantdb/dialect/SqlitePrinter.h"

#include <stdexcept>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/AstWalk.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;

// SQLite's binding strength, weakest first; atoms bind tightest.
enum Precedence {
    // The values rise without gaps, so level + 1 means "the next tighter level" where operands are
    // printed.
    OrLevel = 1,
    AndLevel,
    NotLevel,
    EqualityLevel,  // = <> IS IN LIKE BETWEEN IS NULL
    RelationLevel,  // < <= > >=
    AdditionLevel,
    MultiplicationLevel,
    ConcatenationLevel,
    UnaryLevel,
    AtomLevel,
};

int binaryPrecedence(const std::string& op) {
    if (op == "OR")
        return OrLevel;
    if (op == "AND")
        return AndLevel;
    if (op == "=" || op == "<>" || op == "IS")
        return EqualityLevel;
    if (op == "<" || op == "<=" || op == ">" || op == ">=")
        return RelationLevel;
    if (op == "+" || op == "-")
        return AdditionLevel;
    if (op == "*" || op == "/")
        return MultiplicationLevel;
    // Any operator not listed above lands here, so a new one needs its own test or it is
    // parenthesised as if it were a concatenation.
    return ConcatenationLevel;
}

int precedence(const Expr& expr) {
    switch (expr.kind) {
        case ExprKind::Binary:
            return binaryPrecedence(expr.text);
        case ExprKind::Unary:
            return expr.text == "NOT" ? NotLevel : UnaryLevel;
        case ExprKind::Like:
        case ExprKind::IsNull:
        case ExprKind::Between:
        case ExprKind::InList:
        case ExprKind::InQuery:
            return EqualityLevel;
        default:
            // Calls, CASE, sub-queries and Paren nodes bring their own delimiters, so they never
            // need wrapping as operands.
            return AtomLevel;
    }
}

// Appends name as a double-quoted SQLite identifier.
void appendQuoted(std::string& out, const std::string& name) {
    out += '"';
    for (const char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// Doubling the quote is the only escape an SQLite literal needs: dell'anno becomes 'dell''anno',
// and a backslash stays an ordinary character.
void appendStringLiteral(std::string& out, const std::string& value) {
    out += '\'';
    for (const char c : value) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
}

bool callsRoutine(const Expr& e) {
    bool found = e.routine != nullptr;
    forEachPart(e, [&](const Expr& part) { found = found || callsRoutine(part); });
    return found;
}

// SQLite flattens an inline view into the blocks around it and copies each of its select
// expressions to every place those blocks use the column (select list, window partitions,
// DISTINCT): a database routine there would run several times per row. Such a view is printed
// as a materialized common table expression at the front of the statement instead, so each
// routine runs once per row. Moving it keeps the meaning: an inline view cannot refer to the
// blocks around it (the binder refuses that), so it has the same rows wherever it is evaluated.
bool selectsRoutineCall(const ast::Query& view) {
    // A compound has no block of its own; a routine call on either side is enough.
    if (!view.block)
        return selectsRoutineCall(*view.left) || selectsRoutineCall(*view.right);
    // Only the select list counts. A routine in WHERE does not cause hoisting, and a view nested
    // in FROM is judged separately when its own from item is printed.
    for (const auto& item : view.block->items) {
        if (callsRoutine(*item.expr))
            return true;
    }
    return false;
}

// Serves one statement only: the WITH list and the view counter build up over its whole life.
// Callers take the result from text(), since out alone lacks the hoisted views.
class Printer {
public:
    std::string out;

    // The statement: the hoisted views first (WITH ...), then what was printed.
    std::string text() const { return with_.empty() ? out : with_ + " " + out; }

    void query(const ast::Query& q) {
        if (q.block) {
            block(*q.block, q.columns);
        } else {
            branch(*q.left, true);
            out += ' ';
            out += q.setOperator == "MINUS" ? "EXCEPT" : q.setOperator.c_str();
            out += ' ';
            branch(*q.right, false);
        }
        // After a compound this sorts the combined rows; a branch with an ORDER BY of its own has
        // been wrapped by branch().
        if (!q.orderBy.empty()) {
            out += " ORDER BY ";
            orderItems(q.orderBy);
        }
    }

    void expr(const Expr& e) {
        switch (e.kind) {
            case ExprKind::NumberLiteral:
                out += e.text;
                break;
            case ExprKind::StringLiteral:
                appendStringLiteral(out, e.text);
                break;
            case ExprKind::NullLiteral:
                out += "NULL";
                break;
            case ExprKind::Parameter:
                out += '?';
                // The number comes from numberParameters, which must run first. Every use of one
                // name prints the same ?N, so its value is bound once.
                out += std::to_string(e.parameterIndex);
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
                // The minimum is one level above IS NULL itself, so a = b as the operand gets
                // parentheses while a < b, which binds tighter, does not.
                operand(*e.args[0], RelationLevel);
                out += e.negated ? " IS NOT NULL" : " IS NULL";
                break;
            case ExprKind::Between:
                between(e);
                break;
            case ExprKind::InList:
                inList(e);
                break;
            case ExprKind::InQuery:
                operand(*e.args[0], RelationLevel);
                out += e.negated ? " NOT IN " : " IN ";
                subquery(*e.query);
                break;
            case ExprKind::Exists:
                out += e.negated ? "NOT EXISTS " : "EXISTS ";
                subquery(*e.query);
                break;
            case ExprKind::ScalarQuery:
                subquery(*e.query);
                break;
            case ExprKind::Case:
                caseExpr(e);
                break;
            case ExprKind::Paren:
                out += "(";
                expr(*e.args[0]);
                out += ")";
                break;
        }
    }

    void list(const std::vector<ast::ExprPtr>& exprs) {
        for (std::size_t i = 0; i < exprs.size(); ++i) {
            if (i > 0)
                out += ", ";
            expr(*exprs[i]);
        }
    }

    void table(const catalog::TableDef& def) {
        // A session-private table lives in each connection's temporary schema.
        if (def.sessionPrivate)
            out += "temp.";
        appendQuoted(out, def.sqliteName());
    }

    void alias(const std::string& name) {
        out += " AS ";
        appendQuoted(out, name);
    }

    // UPDATE and DELETE declare the alias because column references in their expressions may be
    // qualified with it.
    void target(const ast::TableTarget& t) {
        table(*t.tableDef);
        alias(t.sqlAlias);
    }

private:
    // SQLite cannot put ORDER BY inside a compound, nor a compound to the right of another; such
    // a branch becomes a sub-query.
    void branch(const ast::Query& q, bool leftmost) {
        // SQLite groups compounds from the left, so (a UNION b) MINUS c prints flat as a UNION b
        // EXCEPT c. In a UNION (b MINUS c) the right branch has no block and is not leftmost, so
        // it is wrapped.
        const bool plain = q.orderBy.empty() && (q.block || leftmost);
        if (!plain)
            out += "SELECT * FROM (";
        query(q);
        if (!plain)
            out += ")";
    }

    void subquery(const ast::Query& q) {
        out += "(";
        query(q);
        out += ")";
    }

    // columns runs parallel to b.items and must have an entry for each item, as it supplies the
    // alias. FROM is printed unconditionally, so the block needs at least one from item.
    void block(const ast::QueryBlock& b, const std::vector<Column>& columns) {
        out += b.distinct ? "SELECT DISTINCT " : "SELECT ";
        for (std::size_t i = 0; i < b.items.size(); ++i) {
            if (i > 0)
                out += ", ";
            expr(*b.items[i].expr);
            alias(columns[i].name);
        }
        out += " FROM ";
        for (std::size_t i = 0; i < b.from.size(); ++i)
            fromItem(b.from[i], i == 0);
        if (b.where) {
            out += " WHERE ";
            expr(*b.where);
        }
        if (!b.groupBy.empty()) {
            out += " GROUP BY ";
            list(b.groupBy);
        }
        if (b.having) {
            out += " HAVING ";
            expr(*b.having);
        }
    }

    void fromItem(const ast::FromItem& item, bool first) {
        // The join test precedes the comma test, so the first item must carry no leftJoinOn;
        // otherwise the FROM clause would open with LEFT JOIN.
        if (item.leftJoinOn) {
            out += " LEFT JOIN ";
        } else if (!first) {
            out += ", ";
        }
        if (item.subquery && selectsRoutineCall(*item.subquery)) {
            hoist(*item.subquery, item.sqlAlias);
        } else if (item.subquery) {
            subquery(*item.subquery);
        } else {
            table(*item.tableDef);
        }
        // The alias follows the table, sub-query or hoisted name alike, so column references print
        // the same whether or not the view was moved.
        alias(item.sqlAlias);
        if (item.leftJoinOn) {
            out += " ON (";
            expr(*item.leftJoinOn);
            out += ")";
        }
    }

    // Prints the view into the WITH list and its name here. A view nested in it is hoisted while
    // it is printed, so it comes first in the list, before the view that reads it.
    void hoist(const ast::Query& view, const std::string& alias) {
        std::string body;
        // Parks the text printed so far in body and lets the view print into an empty out. The
        // second swap restores the outer text and leaves the view's text in body.
        std::swap(out, body);
        query(view);
        std::swap(out, body);
        // The number keeps names apart when two blocks use the same alias. It is taken after the
        // view is printed, so a view V containing a hoisted W gives W$1 and then V$2.
        const std::string name = alias + "$" + std::to_string(++hoisted_);
        with_ += with_.empty() ? "WITH " : ", ";
        appendQuoted(with_, name);
        with_ += " AS MATERIALIZED (";
        with_ += body;
        with_ += ")";
        appendQuoted(out, name);
    }

    void orderItems(const std::vector<ast::OrderItem>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += ", ";
            expr(*items[i].expr);
            if (items[i].descending)
                out += " DESC";
            // Unset differs from false: with nothing printed SQLite applies its default, which
            // treats NULL as smaller than any value.
            if (items[i].nullsFirst)
                out += *items[i].nullsFirst ? " NULLS FIRST" : " NULLS LAST";
        }
    }

    void column(const Expr& e) {
        // Binding must come before printing, because the tables, aliases and quoted column names
        // are taken from the binding and not from the name as written.
        if (!e.column)
            throw std::logic_error("a name reached the printer unbound");
        const ast::ColumnBinding& c = *e.column;
        if (c.rowid) {
            // ROWID is text in Oracle; SQLite's rowid is the integer key.
            out += "CAST(";
            // The alias is printed without a test for empty, so a ROWID binding must name its from
            // item.
            appendQuoted(out, c.itemAlias);
            out += ".rowid AS TEXT)";
        } else if (c.itemAlias.empty()) {
            appendQuoted(out, c.column);
        } else {
            appendQuoted(out, c.itemAlias);
            out += '.';
            appendQuoted(out, c.column);
        }
    }

    void function(const Expr& e) {
        // Mapping has to give every call an SQLite name before this point; the throw stops an
        // Oracle name from slipping into the statement.
        if (e.sqliteFunction.empty())
            throw std::logic_error("an Oracle function reached the printer");
        out += e.sqliteFunction;
        out += '(';
        if (e.distinct)
            out += "DISTINCT ";
        if (e.star)
            out += "*";
        list(e.args);
        out += ")";
        if (!e.over)
            return;
        out += " OVER (";
        if (!e.over->partitionBy.empty()) {
            out += "PARTITION BY ";
            list(e.over->partitionBy);
        }
        if (!e.over->orderBy.empty()) {
            // The leading space is needed only after a PARTITION BY list.
            out += e.over->partitionBy.empty() ? "ORDER BY " : " ORDER BY ";
            orderItems(e.over->orderBy);
        }
        out += ")";
    }

    // Parenthesised when SQLite would bind it to a neighbour more tightly than the tree says.
    void operand(const Expr& e, int minimum) {
        // In (a + b) * c the sum has AdditionLevel, below the MultiplicationLevel asked for, and
        // is wrapped; in a * b + c the product is above AdditionLevel and stays bare.
        const bool wrap = precedence(e) < minimum;
        if (wrap)
            out += "(";
        expr(e);
        if (wrap)
            out += ")";
    }

    void unary(const Expr& e) {
        if (e.text == "NOT") {
            out += "NOT ";
            // NOT binds more loosely than comparisons, so NOT a = b needs no parentheses, but NOT
            // (a AND b) keeps them.
            operand(*e.args[0], NotLevel);
            return;
        }
        // -(-x), never --x, which SQLite reads as a comment.
        out += e.text;
        operand(*e.args[0], AtomLevel);
    }

    // The left operand may share the operator's level because SQLite groups from the left; the
    // right one must bind tighter, so a - (b - c) keeps its parentheses and (a - b) - c loses
    // them. AND and OR may share the level on both sides, since regrouping does not change their
    // result. Comparisons ask for a tighter level on both sides, so (a = b) = c stays explicit.
    void binary(const Expr& e) {
        const int level = binaryPrecedence(e.text);
        const bool associative = level == OrLevel || level == AndLevel;
        const bool comparison = level == EqualityLevel || level == RelationLevel;
        operand(*e.args[0], comparison ? level + 1 : level);
        out += ' ';
        out += e.text;
        out += ' ';
        operand(*e.args[1], associative ? level : level + 1);
    }

    void like(const Expr& e) {
        operand(*e.args[0], RelationLevel);
        out += e.negated ? " NOT LIKE " : " LIKE ";
        operand(*e.args[1], RelationLevel);
        // The third argument exists only when the statement has an ESCAPE clause.
        if (e.args.size() > 2) {
            out += " ESCAPE ";
            operand(*e.args[2], RelationLevel);
        }
    }

    void between(const Expr& e) {
        operand(*e.args[0], RelationLevel);
        out += e.negated ? " NOT BETWEEN " : " BETWEEN ";
        // An AND inside a bound ranks below RelationLevel and is wrapped, so it cannot be taken
        // for the AND that separates the two bounds.
        operand(*e.args[1], RelationLevel);
        out += " AND ";
        operand(*e.args[2], RelationLevel);
    }

    void inList(const Expr& e) {
        operand(*e.args[0], RelationLevel);
        out += e.negated ? " NOT IN (" : " IN (";
        // args[0] is the tested value, so the list starts at 1. Commas separate the entries, and
        // none needs parentheses for precedence.
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            if (i > 1)
                out += ", ";
            expr(*e.args[i]);
        }
        out += ")";
    }

    // Prints both forms: with caseOperand a simple CASE, without it a searched one, as
    // rewriteDecode builds. The keywords delimit the parts, so plain expr() is enough.
    void caseExpr(const Expr& e) {
        out += "CASE";
        if (e.caseOperand) {
            out += " ";
            expr(*e.caseOperand);
        }
        for (const auto& [condition, result] : e.whens) {
            out += " WHEN ";
            expr(*condition);
            out += " THEN ";
            expr(*result);
        }
        if (e.caseElse) {
            out += " ELSE ";
            expr(*e.caseElse);
        }
        out += " END";
    }

    // Holds "WITH " and the views hoisted so far, without a trailing space; it is empty while
    // there are none.
    std::string with_;
    int hoisted_ = 0;
};

}  // namespace

std::string printSqlite(const ast::Query& query) {
    Printer printer;
    printer.query(query);
    return printer.text();
}

std::string printSqlite(const ast::Insert& insert) {
    Printer printer;
    printer.out += "INSERT INTO ";
    // Printed without an alias, unlike the UPDATE and DELETE targets.
    printer.table(*insert.target.tableDef);
    printer.out += " (";
    for (std::size_t i = 0; i < insert.columns.size(); ++i) {
        if (i > 0)
            printer.out += ", ";
        appendQuoted(printer.out, insert.columns[i].normalized());
    }
    printer.out += ") ";
    if (insert.query) {
        printer.query(*insert.query);
    } else {
        printer.out += "VALUES (";
        printer.list(insert.values);
        printer.out += ")";
    }
    // Views hoisted from the source query end up before INSERT INTO, where SQLite accepts a WITH
    // clause.
    return printer.text();
}

std::string printSqlite(const ast::Update& update) {
    Printer printer;
    printer.out += "UPDATE ";
    printer.target(update.target);
    printer.out += " SET ";
    for (std::size_t i = 0; i < update.assignments.size(); ++i) {
        if (i > 0)
            printer.out += ", ";
        // SQLite takes only a bare column name on the left of SET, so the target's alias is not
        // added here.
        appendQuoted(printer.out, update.assignments[i].first.normalized());
        printer.out += " = ";
        printer.expr(*update.assignments[i].second);
    }
    if (update.where) {
        printer.out += " WHERE ";
        printer.expr(*update.where);
    }
    return printer.text();
}

// Without a WHERE the statement deletes every row of the target, as in Oracle.
std::string printSqlite(const ast::Delete& remove) {
    Printer printer;
    printer.out += "DELETE FROM ";
    printer.target(remove.target);
    if (remove.where) {
        printer.out += " WHERE ";
        printer.expr(*remove.where);
    }
    return printer.text();
}

// Yields a SELECT without FROM, hence a single row whose columns are the arguments in call order.
// A call without arguments gives an empty string, because SELECT with no expressions would not
// parse.
std::string printArguments(const ast::Call& call) {
    if (call.args.empty())
        return {};
    Printer printer;
    printer.out += "SELECT ";
    printer.list(call.args);
    return printer.text();
}

}  // namespace plantdb::dialect
