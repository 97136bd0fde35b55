#include "plantdb/dialect/printer/SqlitePrinter.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "plantdb/DatabaseError.h"
#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/parser/Limits.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;

// SQLite's binding strength, weakest first; atoms bind tightest.
enum Precedence {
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
            return AtomLevel;
    }
}

// The entries SQLite's parser stack holds before each part of what the printer writes, beyond
// those held where the construct begins; measured on SQLite's grammar, never less than it holds.
namespace entries {
constexpr int statement = 2;       // before the statement's first word
constexpr int selectList = 4;      // from SELECT to an item of its select list
constexpr int where = 5;           // ... to the WHERE condition
constexpr int groupBy = 9;         // ... to a GROUP BY item
constexpr int having = 7;          // ... to the HAVING condition
constexpr int orderBy = 11;        // ... to an ORDER BY item
constexpr int joinCondition = 10;  // ... to the condition of LEFT JOIN ... ON (
constexpr int inlineView = 7;      // ... to the SELECT of an inline view (also SELECT * FROM (...))
constexpr int nextBranch = 3;      // from a compound's start to the SELECT of a later branch
constexpr int commonTable = 8;     // from WITH to the SELECT of a common table expression
constexpr int insertValue = 9;     // from INSERT to a value of VALUES (...)
constexpr int insertQuery = 6;     // from INSERT to the SELECT of INSERT ... SELECT
constexpr int updatePart = 10;     // from UPDATE to an assigned value or the WHERE condition
constexpr int deleteWhere = 6;     // from DELETE to the WHERE condition
constexpr int parenthesis = 1;     // inside ( ... )
constexpr int sign = 1;            // after - or +
constexpr int negation = 1;        // after NOT
constexpr int rightOperand = 2;    // the right side of a binary operator, LIKE's pattern, BETWEEN's low end
constexpr int thirdOperand = 4;    // LIKE's ESCAPE, BETWEEN's high end
constexpr int listItem = 5;        // an item of IN (...) or an argument of a call
constexpr int inQuery = 3;         // from the value to the SELECT of IN (SELECT ...)
constexpr int exists = 3;          // from [NOT] EXISTS to its SELECT
constexpr int scalarQuery = 1;     // from ( to the SELECT of a scalar sub-query
constexpr int window = 15;         // from the call to a PARTITION BY or ORDER BY item of OVER (...)
constexpr int caseOperand = 1;     // from CASE to its operand
constexpr int firstWhen = 3;       // ... to the condition of the first WHEN
constexpr int firstThen = 5;       // ... to the result of the first WHEN
constexpr int laterWhen = 4;       // ... to the condition of a later WHEN
constexpr int laterThen = 6;       // ... to the result of a later WHEN
constexpr int caseElse = 4;        // ... to the result of ELSE
}  // namespace entries

[[noreturn]] void tooDeep(const std::string& what, ast::Position pos) {
    throw DatabaseError("ORA-03001", "unimplemented feature: " + what, pos.line, pos.column);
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

void appendStringLiteral(std::string& out, const std::string& value) {
    out += '\'';
    for (const char c : value) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
}

// SQLite parses a text with a stack of kSqliteParserStack entries and builds expression trees of
// at most kMaxDepth levels (sub-queries in the expression included); past either it fails. The
// printer follows both while it writes and refuses, at the part that goes beyond, a statement
// SQLite would fail on.
class Printer {
public:
    std::string out;

    // Holds the entries a construct adds before one of its parts while that part is printed.
    class Within {
    public:
        Within(Printer& printer, int entries) : printer_(printer), entries_(entries) {
            printer_.stack_ += entries_;
        }
        ~Within() { printer_.stack_ -= entries_; }
        Within(const Within&) = delete;
        Within& operator=(const Within&) = delete;

    private:
        Printer& printer_;
        int entries_;
    };

    // sequentialNumbers: a parameter whose number is the next one SQLite would give is written
    // as a bare "?" (see parameter); only for a text that hoists no view.
    Printer(int statementEntries, bool sequentialNumbers) : sequentialNumbers_(sequentialNumbers) {
        stack_ = entries::statement + statementEntries;
    }

    bool hoistedViews() const { return hoisted_ > 0; }

    // The statement: the hoisted views first (WITH ...), then what was printed.
    std::string text() const { return with_.empty() ? out : with_ + " " + out; }

    void query(const ast::Query& q) {
        if (q.block) {
            block(*q.block, q.columns);
        } else {
            checkCompoundTerms(q);
            branch(*q.left, true);
            out += ' ';
            out += q.setOperator == "MINUS" ? "EXCEPT" : q.setOperator.c_str();
            out += ' ';
            const Within next(*this, entries::nextBranch);
            branch(*q.right, false);
        }
        if (!q.orderBy.empty()) {
            out += " ORDER BY ";
            const Within order(*this, entries::orderBy);
            orderItems(q.orderBy);
        }
    }

    void expr(const Expr& e) {
        const Level level(*this, e);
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
                parameter(e.parameterIndex);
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
                operand(*e.args[0], RelationLevel, 0);
                out += e.negated ? " IS NOT NULL" : " IS NULL";
                break;
            case ExprKind::Between:
                between(e);
                break;
            case ExprKind::InList:
                inList(e);
                break;
            case ExprKind::InQuery:
                operand(*e.args[0], RelationLevel, 0);
                out += e.negated ? " NOT IN " : " IN ";
                subquery(*e.query, entries::inQuery);
                break;
            case ExprKind::Exists:
                out += e.negated ? "NOT EXISTS " : "EXISTS ";
                subquery(*e.query, entries::exists);
                break;
            case ExprKind::ScalarQuery:
                subquery(*e.query, entries::scalarQuery);
                break;
            case ExprKind::Case:
                caseExpr(e);
                break;
            case ExprKind::Paren: {
                out += "(";
                const Within inside(*this, entries::parenthesis);
                expr(*e.args[0]);
                out += ")";
                break;
            }
        }
    }

    // The items of a list (select list, GROUP BY, VALUES, arguments): entries are what SQLite
    // holds before each item.
    void list(const std::vector<ast::ExprPtr>& exprs, int entries) {
        const Within item(*this, entries);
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

    void target(const ast::TableTarget& t) {
        table(*t.tableDef);
        alias(t.sqlAlias);
    }

private:
    // The expression levels above the one being printed; checks both bounds as it enters.
    class Level {
    public:
        Level(Printer& printer, const Expr& e) : printer_(printer) {
            if (++printer_.depth_ > kMaxDepth)
                tooDeep("nesting deeper than " + std::to_string(kMaxDepth) + " levels", e.pos);
            if (printer_.stack_ + 1 > kSqliteParserStack)
                tooDeep("nesting too deep for the database at this point", e.pos);
        }
        ~Level() { --printer_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        Printer& printer_;
    };

    // SQLite numbers a bare "?" one above the highest number it has met so far, and looks up the
    // name of every "?N" it compiles among those it has met, in a list: a statement of many
    // parameters all written "?N" takes time quadratic in their number. The first uses, in
    // order, are written "?" instead. Hoisted views are parsed before the text that hoists them,
    // so a text with any is printed again with every parameter numbered.
    void parameter(int number) {
        out += '?';
        if (sequentialNumbers_ && number == highestNumber_ + 1) {
            highestNumber_ = number;
            return;
        }
        out += std::to_string(number);
        highestNumber_ = std::max(highestNumber_, number);
    }

    // The branches SQLite reads as one compound: this one's, and those of a leading branch
    // printed without a sub-query of its own (see branch).
    void checkCompoundTerms(const ast::Query& q) {
        std::vector<const ast::Query*> compounds;  // outermost first
        for (const ast::Query* c = &q; !c->block && (c == &q || c->orderBy.empty()); c = c->left.get())
            compounds.push_back(c);
        const std::size_t terms = compounds.size() + 1;
        if (terms > static_cast<std::size_t>(kMaxCompoundTerms)) {
            // Branch i + 2 (counted from 1) is the right side of the i-th compound from within.
            const ast::Query& first =
                *compounds[compounds.size() - static_cast<std::size_t>(kMaxCompoundTerms)];
            tooDeep("more than " + std::to_string(kMaxCompoundTerms) + " queries joined by set operators",
                    first.right->pos);
        }
    }

    // SQLite cannot put ORDER BY inside a compound, nor a compound to the right of another; such
    // a branch becomes a sub-query.
    void branch(const ast::Query& q, bool leftmost) {
        const bool plain = q.orderBy.empty() && (q.block || leftmost);
        if (plain) {
            query(q);
            return;
        }
        out += "SELECT * FROM (";
        const Within view(*this, entries::inlineView);
        query(q);
        out += ")";
    }

    // entries: what SQLite holds from where the construct begins to the sub-query's SELECT.
    void subquery(const ast::Query& q, int entries) {
        out += "(";
        const Within inside(*this, entries);
        query(q);
        out += ")";
    }

    void block(const ast::QueryBlock& b, const std::vector<Column>& columns) {
        out += b.distinct ? "SELECT DISTINCT " : "SELECT ";
        {
            const Within item(*this, entries::selectList);
            for (std::size_t i = 0; i < b.items.size(); ++i) {
                if (i > 0)
                    out += ", ";
                expr(*b.items[i].expr);
                alias(columns[i].name);
            }
        }
        out += " FROM ";
        for (std::size_t i = 0; i < b.from.size(); ++i)
            fromItem(b.from[i], i == 0);
        if (b.where) {
            out += " WHERE ";
            const Within where(*this, entries::where);
            expr(*b.where);
        }
        if (!b.groupBy.empty()) {
            out += " GROUP BY ";
            list(b.groupBy, entries::groupBy);
        }
        if (b.having) {
            out += " HAVING ";
            const Within having(*this, entries::having);
            expr(*b.having);
        }
    }

    void fromItem(const ast::FromItem& item, bool first) {
        if (item.leftJoinOn) {
            out += " LEFT JOIN ";
        } else if (!first) {
            out += ", ";
        }
        if (item.subquery && selectsRoutineCall(*item.subquery)) {
            hoist(*item.subquery, item.sqlAlias);
        } else if (item.subquery) {
            subquery(*item.subquery, entries::inlineView);
        } else {
            table(*item.tableDef);
        }
        alias(item.sqlAlias);
        if (item.leftJoinOn) {
            out += " ON (";
            const Within on(*this, entries::joinCondition);
            expr(*item.leftJoinOn);
            out += ")";
        }
    }

    // SQLite flattens an inline view into the blocks around it and copies each of its select
    // expressions to every place those blocks use the column (select list, window partitions,
    // DISTINCT): a database routine there would run several times per row. Such a view is printed
    // as a materialized common table expression at the front of the statement instead, so each
    // routine runs once per row. Moving it keeps the meaning: an inline view cannot refer to the
    // blocks around it (the binder refuses that), so it has the same rows wherever it is evaluated;
    // and a view written twice the same way is read once, as its rows are the same both times.
    //
    // Prints the view into the WITH list and its name here. A view nested in it is hoisted while
    // it is printed, so it comes first in the list, before the view that reads it.
    void hoist(const ast::Query& view, const std::string& alias) {
        std::string body;
        std::swap(out, body);
        {
            // SQLite parses the common table expression where the statement begins.
            const int stack = std::exchange(stack_, entries::statement + entries::commonTable);
            const int depth = std::exchange(depth_, 0);
            query(view);
            stack_ = stack;
            depth_ = depth;
        }
        std::swap(out, body);
        if (const auto same = hoistedBodies_.find(body); same != hoistedBodies_.end()) {
            appendQuoted(out, same->second);
            return;
        }
        const std::string name = alias + "$" + std::to_string(++hoisted_);
        with_ += with_.empty() ? "WITH " : ", ";
        appendQuoted(with_, name);
        with_ += " AS MATERIALIZED (";
        with_ += body;
        with_ += ")";
        appendQuoted(out, name);
        hoistedBodies_.emplace(std::move(body), name);
    }

    // SQLite reads a signed or parenthesised integer in ORDER BY as a position, as it reads a bare one;
    // only the bare one is a position here, any other is a constant to sort by.
    static bool sqliteReadsAsPosition(const Expr& e) {
        const Expr* inner = &e;
        while (inner->kind == ExprKind::Paren || (inner->kind == ExprKind::Unary && inner->text != "NOT"))
            inner = inner->args[0].get();
        return inner != &e && inner->kind == ExprKind::NumberLiteral;
    }

    void orderItems(const std::vector<ast::OrderItem>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += ", ";
            const Within item(*this, i == 0 ? 0 : entries::listItem);
            expr(*items[i].expr);
            if (sqliteReadsAsPosition(*items[i].expr))
                out += " + 0";
            if (items[i].descending)
                out += " DESC";
            if (items[i].nullsFirst)
                out += *items[i].nullsFirst ? " NULLS FIRST" : " NULLS LAST";
        }
    }

    void column(const Expr& e) {
        if (!e.column)
            throw std::logic_error("a name reached the printer unbound");
        const ast::ColumnBinding& c = *e.column;
        if (c.rowid) {
            // ROWID is text in Oracle; SQLite's rowid is the integer key.
            out += "CAST(";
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
        if (e.sqliteFunction.empty())
            throw std::logic_error("an Oracle function reached the printer");
        out += e.sqliteFunction;
        out += '(';
        if (e.distinct)
            out += "DISTINCT ";
        if (e.star)
            out += "*";
        list(e.args, entries::listItem);
        out += ")";
        if (!e.over)
            return;
        out += " OVER (";
        const Within window(*this, entries::window);
        if (!e.over->partitionBy.empty()) {
            out += "PARTITION BY ";
            list(e.over->partitionBy, 0);
        }
        if (!e.over->orderBy.empty()) {
            out += e.over->partitionBy.empty() ? "ORDER BY " : " ORDER BY ";
            orderItems(e.over->orderBy);
        }
        out += ")";
    }

    // Parenthesised when SQLite would bind it to a neighbour more tightly than the tree says;
    // entries: what SQLite holds from where the construct begins to the operand.
    void operand(const Expr& e, int minimum, int entries) {
        const bool wrap = precedence(e) < minimum;
        if (wrap)
            out += "(";
        const Within inside(*this, entries + (wrap ? entries::parenthesis : 0));
        expr(e);
        if (wrap)
            out += ")";
    }

    void unary(const Expr& e) {
        if (e.text == "NOT") {
            out += "NOT ";
            operand(*e.args[0], NotLevel, entries::negation);
            return;
        }
        // -(-x), never --x, which SQLite reads as a comment.
        out += e.text;
        operand(*e.args[0], AtomLevel, entries::sign);
    }

    void binary(const Expr& e) {
        const int level = binaryPrecedence(e.text);
        const bool associative = level == OrLevel || level == AndLevel;
        const bool comparison = level == EqualityLevel || level == RelationLevel;
        operand(*e.args[0], comparison ? level + 1 : level, 0);
        out += ' ';
        out += e.text;
        out += ' ';
        operand(*e.args[1], associative ? level : level + 1, entries::rightOperand);
    }

    void like(const Expr& e) {
        operand(*e.args[0], RelationLevel, 0);
        out += e.negated ? " NOT LIKE " : " LIKE ";
        operand(*e.args[1], RelationLevel, entries::rightOperand);
        if (e.args.size() > 2) {
            out += " ESCAPE ";
            operand(*e.args[2], RelationLevel, entries::thirdOperand);
        }
    }

    void between(const Expr& e) {
        operand(*e.args[0], RelationLevel, 0);
        out += e.negated ? " NOT BETWEEN " : " BETWEEN ";
        operand(*e.args[1], RelationLevel, entries::rightOperand);
        out += " AND ";
        operand(*e.args[2], RelationLevel, entries::thirdOperand);
    }

    void inList(const Expr& e) {
        operand(*e.args[0], RelationLevel, 0);
        out += e.negated ? " NOT IN (" : " IN (";
        const Within item(*this, entries::listItem);
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            if (i > 1)
                out += ", ";
            expr(*e.args[i]);
        }
        out += ")";
    }

    void caseExpr(const Expr& e) {
        out += "CASE";
        if (e.caseOperand) {
            out += " ";
            const Within operand(*this, entries::caseOperand);
            expr(*e.caseOperand);
        }
        bool first = true;
        for (const auto& [condition, result] : e.whens) {
            out += " WHEN ";
            {
                const Within when(*this, first ? entries::firstWhen : entries::laterWhen);
                expr(*condition);
            }
            out += " THEN ";
            const Within then(*this, first ? entries::firstThen : entries::laterThen);
            expr(*result);
            first = false;
        }
        if (e.caseElse) {
            out += " ELSE ";
            const Within otherwise(*this, entries::caseElse);
            expr(*e.caseElse);
        }
        out += " END";
    }

    std::string with_;
    int hoisted_ = 0;
    std::map<std::string, std::string> hoistedBodies_;  // the text of each view hoisted, to its name
    int stack_ = 0;
    int depth_ = 0;
    bool sequentialNumbers_;
    int highestNumber_ = 0;
};

// The text print writes with a printer, parameters written "?" where they may be.
template <typename Print>
std::string printed(int statementEntries, const Print& print) {
    Printer sequential(statementEntries, true);
    print(sequential);
    if (!sequential.hoistedViews())
        return sequential.text();
    Printer numbered(statementEntries, false);
    print(numbered);
    return numbered.text();
}

}  // namespace

std::string printSqlite(const ast::Query& query) {
    return printed(0, [&](Printer& printer) { printer.query(query); });
}

std::string printSqlite(const ast::Insert& insert) {
    return printed(0, [&](Printer& printer) {
        printer.out += "INSERT INTO ";
        printer.table(*insert.target.tableDef);
        printer.out += " (";
        for (std::size_t i = 0; i < insert.columns.size(); ++i) {
            if (i > 0)
                printer.out += ", ";
            appendQuoted(printer.out, insert.columns[i].normalized());
        }
        printer.out += ") ";
        if (insert.query) {
            const Printer::Within select(printer, entries::insertQuery);
            printer.query(*insert.query);
        } else {
            printer.out += "VALUES (";
            printer.list(insert.values, entries::insertValue);
            printer.out += ")";
        }
    });
}

std::string printSqlite(const ast::Update& update) {
    return printed(entries::updatePart, [&](Printer& printer) {
        printer.out += "UPDATE ";
        printer.target(update.target);
        printer.out += " SET ";
        for (std::size_t i = 0; i < update.assignments.size(); ++i) {
            if (i > 0)
                printer.out += ", ";
            appendQuoted(printer.out, update.assignments[i].first.normalized());
            printer.out += " = ";
            printer.expr(*update.assignments[i].second);
        }
        if (update.where) {
            printer.out += " WHERE ";
            printer.expr(*update.where);
        }
    });
}

std::string printSqlite(const ast::Delete& remove) {
    return printed(entries::deleteWhere, [&](Printer& printer) {
        printer.out += "DELETE FROM ";
        printer.target(remove.target);
        if (remove.where) {
            printer.out += " WHERE ";
            printer.expr(*remove.where);
        }
    });
}

std::string printArguments(const ast::Call& call) {
    if (call.args.empty())
        return {};
    return printed(0, [&](Printer& printer) {
        printer.out += "SELECT ";
        printer.list(call.args, entries::selectList);
    });
}

}  // namespace plantdb::dialect
