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
#include "plantdb/dialect/printer/Printer.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;

using Level = Printer::Precedence;

int binaryPrecedence(ast::BinaryOp op) {
    switch (op) {
        case ast::BinaryOp::Or:
            return Level::OrLevel;
        case ast::BinaryOp::And:
            return Level::AndLevel;
        case ast::BinaryOp::Equal:
        case ast::BinaryOp::NotEqual:
        case ast::BinaryOp::NullSafeEqual:
            return Level::EqualityLevel;
        case ast::BinaryOp::Less:
        case ast::BinaryOp::LessOrEqual:
        case ast::BinaryOp::Greater:
        case ast::BinaryOp::GreaterOrEqual:
            return Level::RelationLevel;
        case ast::BinaryOp::Add:
        case ast::BinaryOp::Subtract:
            return Level::AdditionLevel;
        case ast::BinaryOp::Multiply:
        case ast::BinaryOp::Divide:
            return Level::MultiplicationLevel;
        case ast::BinaryOp::Concatenate:
            return Level::ConcatenationLevel;
    }
    return Level::ConcatenationLevel;
}

// SQLite's binding strength: = <> IS IN LIKE BETWEEN IS NULL bind alike, below < <= > >=, and || binds
// tighter than * and /.
int sqlitePrecedence(const Expr& expr) {
    switch (expr.kind) {
        case ExprKind::Binary:
            return binaryPrecedence(expr.binaryOp);
        case ExprKind::Unary:
            return expr.unaryOp == ast::UnaryOp::Not ? Level::NotLevel : Level::UnaryLevel;
        case ExprKind::Like:
        case ExprKind::IsNull:
        case ExprKind::Between:
        case ExprKind::InList:
        case ExprKind::InQuery:
            return Level::EqualityLevel;
        default:
            return Level::AtomLevel;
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

// The entries SQLite holds before each part the base printer follows.
int partEntries(Printer::Part part) {
    using Part = Printer::Part;
    switch (part) {
        case Part::SelectList:
            return entries::selectList;
        case Part::Where:
            return entries::where;
        case Part::GroupBy:
            return entries::groupBy;
        case Part::Having:
            return entries::having;
        case Part::OrderBy:
            return entries::orderBy;
        case Part::JoinCondition:
            return entries::joinCondition;
        case Part::InlineView:
            return entries::inlineView;
        case Part::NextBranch:
            return entries::nextBranch;
        case Part::InsertValue:
            return entries::insertValue;
        case Part::InsertQuery:
            return entries::insertQuery;
        case Part::Parenthesis:
            return entries::parenthesis;
        case Part::Sign:
            return entries::sign;
        case Part::Negation:
            return entries::negation;
        case Part::RightOperand:
            return entries::rightOperand;
        case Part::ThirdOperand:
            return entries::thirdOperand;
        case Part::ListItem:
            return entries::listItem;
        case Part::InQuery:
            return entries::inQuery;
        case Part::Exists:
            return entries::exists;
        case Part::ScalarQuery:
            return entries::scalarQuery;
        case Part::Window:
            return entries::window;
        case Part::CaseOperand:
            return entries::caseOperand;
        case Part::FirstWhen:
            return entries::firstWhen;
        case Part::FirstThen:
            return entries::firstThen;
        case Part::LaterWhen:
            return entries::laterWhen;
        case Part::LaterThen:
            return entries::laterThen;
        case Part::CaseElse:
            return entries::caseElse;
        case Part::FirstOrderKey:
        case Part::LeftOperand:
        case Part::PartitionKey:
            return 0;
    }
    return 0;
}

// SQLite parses a text with a stack of kSqliteParserStack entries and builds expression trees of
// at most kMaxDepth levels (sub-queries in the expression included); past either it fails. The
// printer follows both while it writes and refuses, at the part that goes beyond, a statement
// SQLite would fail on.
class SqlitePrinter : public Printer {
public:
    // sequentialNumbers: a parameter whose number is the next one SQLite would give is written
    // as a bare "?" (see parameter); only for a text that hoists no view.
    SqlitePrinter(int statementEntries, bool sequentialNumbers) : sequentialNumbers_(sequentialNumbers) {
        stack_ = entries::statement + statementEntries;
    }

    bool hoistedViews() const { return hoisted_ > 0; }

    // The statement: the hoisted views first (WITH ...), then what was printed.
    std::string text() const { return with_.empty() ? out : with_ + " " + out; }

protected:
    void enter(Part part) override { stack_ += partEntries(part); }
    void leave(Part part) override { stack_ -= partEntries(part); }

    // The expression levels above the one being printed; checks both bounds as it enters.
    void enterExpression(const Expr& e) override {
        if (++depth_ > kMaxDepth)
            tooDeep("nesting deeper than " + std::to_string(kMaxDepth) + " levels", e.pos);
        if (stack_ + 1 > kSqliteParserStack)
            tooDeep("nesting too deep for the database at this point", e.pos);
    }
    void leaveExpression() override { --depth_; }

    int precedence(const Expr& e) const override { return sqlitePrecedence(e); }
    int binaryLevel(ast::BinaryOp op) const override { return binaryPrecedence(op); }
    int predicateOperandLevel(const Expr&) const override { return RelationLevel; }

    // The branches SQLite reads as one compound: this one's, and those of a leading branch
    // printed without a sub-query of its own (see branch).
    void compound(const ast::Query& q) override {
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
    void branch(const ast::Query& q, bool leftmost) override {
        const bool plain = q.orderBy.empty() && (q.block || leftmost);
        if (plain) {
            query(q);
            return;
        }
        out += "SELECT * FROM (";
        const Within view(*this, Part::InlineView);
        query(q);
        out += ")";
    }

    // SQLite reads a signed or parenthesised integer in ORDER BY as a position, as it reads a bare one;
    // only the bare one is a position here, any other is a constant to sort by.
    void orderKey(const Expr& e, bool) override {
        expr(e);
        const Expr* inner = &e;
        while (inner->kind == ExprKind::Paren ||
               (inner->kind == ExprKind::Unary && inner->unaryOp != ast::UnaryOp::Not))
            inner = inner->args[0].get();
        if (inner != &e && inner->kind == ExprKind::NumberLiteral)
            out += " + 0";
    }

    void resultName(const ast::SelectItem&, const Column& column) override {
        out += " AS ";
        appendQuoted(out, column.name);
    }

    void table(const catalog::TableDef& def, const std::vector<ast::Identifier>&) override {
        // A session-private table lives in each connection's temporary schema.
        if (def.sessionPrivate)
            out += "temp.";
        appendQuoted(out, def.sqliteName());
    }

    // SQLite knows nothing of a materialized view's rows, and would read one that leads its FROM list last,
    // through an index it builds on each run (the report's detail builds two over twelve thousand readings):
    // it is read first instead, and the tables after it by their keys, in the order written. Every plan reads
    // the whole view once, so this order costs at most a key look-up per row of it.
    std::string_view fromSeparator(const ast::FromItem& leading) const override {
        return hoisted(leading) ? " CROSS JOIN " : ", ";
    }

    void inlineView(const ast::FromItem& item) override {
        if (hoisted(item)) {
            hoist(*item.subquery, item.sqlAlias);
        } else {
            Printer::inlineView(item);
        }
    }

    void columnName(const std::string& column) override { appendQuoted(out, column); }

    // SQLite numbers a bare "?" one above the highest number it has met so far, and looks up the
    // name of every "?N" it compiles among those it has met, in a list: a statement of many
    // parameters all written "?N" takes time quadratic in their number. The first uses, in
    // order, are written "?" instead. Hoisted views are parsed before the text that hoists them,
    // so a text with any is printed again with every parameter numbered.
    void parameter(const Expr& e) override {
        const int number = e.parameterIndex;
        out += '?';
        if (sequentialNumbers_ && number == highestNumber_ + 1) {
            highestNumber_ = number;
            return;
        }
        out += std::to_string(number);
        highestNumber_ = std::max(highestNumber_, number);
    }

    void column(const Expr& e) override {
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

    void function(const Expr& e) override {
        if (e.sqliteFunction.empty())
            throw std::logic_error("an Oracle function reached the printer");
        functionCall(e.sqliteFunction, e);
    }

private:
    // An inline view printed as a materialized common table expression (hoist).
    static bool hoisted(const ast::FromItem& item) {
        return item.subquery && selectsRoutineCall(*item.subquery);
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
    SqlitePrinter sequential(statementEntries, true);
    print(sequential);
    if (!sequential.hoistedViews())
        return sequential.text();
    SqlitePrinter numbered(statementEntries, false);
    print(numbered);
    return numbered.text();
}

}  // namespace

std::string printSqlite(const ast::Query& query) {
    return printed(0, [&](Printer& printer) { printer.query(query); });
}

std::string printSqlite(const ast::Insert& insert) {
    return printed(0, [&](Printer& printer) { printer.insert(insert); });
}

std::string printSqlite(const ast::Update& update) {
    return printed(entries::updatePart, [&](Printer& printer) { printer.update(update); });
}

std::string printSqlite(const ast::Delete& remove) {
    return printed(entries::deleteWhere, [&](Printer& printer) { printer.remove(remove); });
}

std::string printArguments(const ast::Call& call) {
    if (call.args.empty())
        return {};
    return printed(0, [&](Printer& printer) {
        printer.out += "SELECT ";
        printer.list(call.args, Printer::Part::SelectList);
    });
}

}  // namespace plantdb::dialect
