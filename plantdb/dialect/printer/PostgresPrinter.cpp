#include "plantdb/dialect/printer/PostgresPrinter.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/printer/Printer.h"
#include "plantdb/dialect/printer/ServerNames.h"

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
        case ast::BinaryOp::Less:
        case ast::BinaryOp::LessOrEqual:
        case ast::BinaryOp::Greater:
        case ast::BinaryOp::GreaterOrEqual:
        case ast::BinaryOp::NullSafeEqual:
            return Level::EqualityLevel;
        case ast::BinaryOp::Add:
        case ast::BinaryOp::Subtract:
            return Level::AdditionLevel;
        case ast::BinaryOp::Multiply:
        case ast::BinaryOp::Divide:
            return Level::MultiplicationLevel;
        case ast::BinaryOp::Concatenate:
            return Level::OtherOperatorLevel;
    }
    return Level::OtherOperatorLevel;
}

// PostgreSQL's binding strength: IS NULL below the comparisons, which bind alike, below LIKE,
// BETWEEN and IN, below any other operator.
int serverPrecedence(const Expr& expr) {
    switch (expr.kind) {
        case ExprKind::Binary: {
            // Arithmetic is printed as a call (ora.number, ora.add_days, ...).
            const int level = binaryPrecedence(expr.binaryOp);
            return level == Level::AdditionLevel || level == Level::MultiplicationLevel ? Level::AtomLevel
                                                                                        : level;
        }
        case ExprKind::Unary:
            return expr.unaryOp == ast::UnaryOp::Not ? Level::NotLevel : Level::UnaryLevel;
        case ExprKind::IsNull:
            return Level::IsLevel;
        case ExprKind::Like:
        case ExprKind::Between:
        case ExprKind::InList:
        case ExprKind::InQuery:
            return Level::PatternLevel;
        default:
            return Level::AtomLevel;
    }
}

bool isKind(const Expr& expr, ColumnKind kind) {
    return expr.type && expr.type->kind == kind;
}

bool isDate(const Expr& expr) {
    return isKind(expr, ColumnKind::DateTime);
}

// A value whose server type is certain from the text alone: a parameter's type is that of the value
// bound to it.
bool isNumber(const Expr& expr) {
    return expr.kind == ExprKind::NumberLiteral ||
           (expr.kind != ExprKind::Parameter &&
            (isKind(expr, ColumnKind::Integer) || isKind(expr, ColumnKind::Decimal)));
}

bool isText(const Expr& expr) {
    return expr.kind == ExprKind::StringLiteral ||
           (expr.kind != ExprKind::Parameter && isKind(expr, ColumnKind::Text));
}

bool isWholeNumberText(const std::string& number) {
    return number.find_first_not_of("0123456789") == std::string::npos;
}

bool isNonZeroLiteral(const Expr& expr) {
    return expr.kind == ExprKind::NumberLiteral &&
           expr.text.find_first_of("123456789") < expr.text.find_first_of("eE");
}

// The SQLite functions of the rewrites whose server function takes the same arguments, and its name.
struct ServerFunction {
    std::string_view sqlite;
    std::string_view server;
};
constexpr std::array kSameArguments{
    ServerFunction{"ora_as_date", "ora.as_date"},
    ServerFunction{"ora_as_number", "ora.as_number"},
    ServerFunction{"ora_date_to_char", "ora.date_to_char"},
    ServerFunction{"ifnull", "coalesce"},
    ServerFunction{"COUNT", "count"},
    ServerFunction{"SUM", "sum"},
    ServerFunction{"MIN", "min"},
    ServerFunction{"MAX", "max"},
    ServerFunction{"AVG", "avg"},
};
// Those whose every argument is text, converted as Oracle converts a number or a date to text.
constexpr std::array kTextArguments{
    ServerFunction{"ora_concat", "ora.concat"},   ServerFunction{"ora_upper", "ora.upper"},
    ServerFunction{"ora_lower", "ora.lower"},     ServerFunction{"ora_trim", "ora.trim"},
    ServerFunction{"ora_ltrim", "ora.ltrim"},     ServerFunction{"ora_rtrim", "ora.rtrim"},
    ServerFunction{"ora_replace", "ora.replace"}, ServerFunction{"ora_length", "char_length"},
};

template <std::size_t N>
const ServerFunction* find(const std::array<ServerFunction, N>& functions, std::string_view sqlite) {
    for (const auto& function : functions) {
        if (function.sqlite == sqlite)
            return &function;
    }
    return nullptr;
}

class PostgresPrinter : public Printer {
public:
    void call(const ast::Call& c) {
        out += "SELECT ";
        out += serverRoutineName(*c.routine);
        out += "(";
        list(c.args, Part::ListItem);
        out += ")";
    }

protected:
    int precedence(const Expr& e) const override { return serverPrecedence(e); }
    int binaryLevel(ast::BinaryOp op) const override { return binaryPrecedence(op); }
    int predicateOperandLevel(const Expr& predicate) const override {
        return predicate.kind == ExprKind::IsNull ? PatternLevel : OtherOperatorLevel;
    }

    // A branch that is a compound itself or has its own ORDER BY is parenthesised.
    void branch(const ast::Query& q, bool) override {
        if (q.block && q.orderBy.empty()) {
            query(q);
            return;
        }
        subquery(q, Part::InlineView);
    }

    // Oracle leaves the order of a grouped query without ORDER BY open; the embedded database gives the
    // groups in the order of their keys, a NULL key first, and the server in whatever order its hash gives. A
    // report prints such rows in the order they come (the totals of an opening), so the server gives them in
    // key order too and both engines print the same page. A key that is a bare number would read as a
    // position.
    void unordered(const ast::Query& q) override {
        if (!q.block || q.block->groupBy.empty())
            return;
        const bool positions = std::any_of(
            q.block->groupBy.begin(), q.block->groupBy.end(),
            [](const ast::ExprPtr& key) { return ast::withoutParens(*key).kind == ExprKind::NumberLiteral; });
        if (positions)
            return;
        out += " ORDER BY ";
        for (std::size_t i = 0; i < q.block->groupBy.size(); ++i) {
            out += i > 0 ? ", " : "";
            expr(*q.block->groupBy[i]);
            out += " NULLS FIRST";
        }
    }

    // A bare whole number in a query's ORDER BY is a position, on the server as in Oracle; any other
    // number is printed as a numeric, which the server sorts by as a constant, as Oracle does.
    void orderKey(const Expr& e, bool queryOrder) override {
        if (queryOrder && e.kind == ExprKind::NumberLiteral && isWholeNumberText(e.text)) {
            out += e.text;
        } else {
            expr(e);
        }
    }

    void resultName(const ast::SelectItem&, const Column& column) override {
        out += " AS ";
        out += serverColumnName(column.name);
    }

    // The server reads "a, b LEFT JOIN c ON ..." as a, (b LEFT JOIN c ON ...), where the condition
    // cannot name a; CROSS JOIN keeps every item before the LEFT JOIN in its reach.
    std::string_view fromSeparator(const ast::FromItem&) const override { return " CROSS JOIN "; }

    void table(const catalog::TableDef& def, const std::vector<ast::Identifier>&) override {
        if (def.schema.empty()) {
            out += "(SELECT 'X'::varchar AS \"dummy\")";
        } else {
            out += serverTableName(def);
        }
    }

    void columnName(const std::string& column) override { out += serverColumnName(column); }

    // A value an INSERT or an UPDATE gives a column: text to a number column and a number to a text
    // column convert as Oracle converts them (the column rule has fitted sized columns already).
    void columnValue(const catalog::TableDef& table, const std::string& column, const Expr& value) override {
        const catalog::ColumnDef* def = table.findColumn(column);
        const ColumnKind kind = def ? def->type.kind : ColumnKind::Binary;
        if (kind == ColumnKind::Integer || kind == ColumnKind::Decimal) {
            numberArgument(value);
        } else if (kind == ColumnKind::Text && value.kind != ExprKind::NullLiteral) {
            textArgument(value);
        } else {
            expr(value);
        }
    }

    // A whole number would be an integer there, and integers divide and overflow as Oracle's numbers
    // do not.
    void numberLiteral(const Expr& e) override {
        out += e.text;
        if (isWholeNumberText(e.text))
            out += "::numeric";
    }

    void parameter(const Expr& e) override {
        out += '$';
        out += std::to_string(e.parameterIndex);
    }

    void column(const Expr& e) override {
        if (!e.column)
            throw std::logic_error("a name reached the printer unbound");
        const ast::ColumnBinding& c = *e.column;
        if (c.rowid) {
            out += "CAST(";
            appendQuoted(out, c.itemAlias);
            out += ".ctid AS varchar)";
            return;
        }
        if (!c.itemAlias.empty()) {
            appendQuoted(out, c.itemAlias);
            out += '.';
        }
        out += serverColumnName(c.column);
    }

    // Text of the statement alone would sort in the database's order; Oracle's is binary, as the plant's
    // columns are. The collation leaves the literal untyped, so one read as a number or a date reads as
    // before; in parentheses, as BETWEEN's bounds take no COLLATE.
    void stringLiteral(const Expr& e) override {
        out += '(';
        appendStringLiteral(out, e.text);
        out += " COLLATE \"C\")";
    }

    void function(const Expr& e) override {
        if (e.routine) {
            // A routine's text made of numbers alone would sort in the database's order, as Oracle's text
            // of a number would.
            const bool text = e.routine->resultType.kind == ColumnKind::Text;
            out += text ? "(" : "";
            out += serverRoutineName(*e.routine);
            out += '(';
            list(e.args, Part::ListItem);
            out += text ? ") COLLATE \"C\")" : ")";
            return;
        }
        if (e.sqliteFunction.empty())
            throw std::logic_error("an Oracle function reached the printer");
        if (const auto* same = find(kSameArguments, e.sqliteFunction)) {
            functionCall(same->server, e);
        } else if (const auto* text = find(kTextArguments, e.sqliteFunction)) {
            convertingCall(text->server, e, &PostgresPrinter::textArgument);
        } else if (e.sqliteFunction == "ora_substr") {
            out += "ora.substr(";
            textArgument(*e.args[0]);
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                out += ", ";
                numberArgument(*e.args[i]);
            }
            out += ')';
        } else if (e.sqliteFunction == "ora_to_char" && e.args.size() == 1) {
            oracleText(*e.args[0]);
        } else if (e.sqliteFunction == "ora_to_char") {
            out += "ora.to_char(";
            numberArgument(*e.args[0]);
            out += ", ";
            expr(*e.args[1]);
            out += ')';
        } else if (e.sqliteFunction == "ora_to_date") {
            out += "ora.to_date(";
            textArgument(*e.args[0]);
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                out += ", ";
                expr(*e.args[i]);
            }
            out += ')';
        } else if (e.sqliteFunction == "ora_number_column" || e.sqliteFunction == "ora_text_column") {
            // The value, then the column's declaration as the rule wrote it.
            const bool number = e.sqliteFunction == "ora_number_column";
            out += number ? "ora.number_column(" : "ora.text_column(";
            if (number) {
                numberArgument(*e.args[0]);
            } else {
                textArgument(*e.args[0]);
            }
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                out += ", ";
                expr(*e.args[i]);
            }
            out += ')';
        } else if (e.sqliteFunction == "ora_sysdate") {
            out += "ora.sysdate()";
        } else if (e.sqliteFunction == "ora_user") {
            out += "CAST(upper(session_user) AS varchar)";
        } else {
            throw std::logic_error("the SQLite function " + e.sqliteFunction +
                                   " reached the server's printer");
        }
    }

    void unary(const Expr& e) override {
        if (e.unaryOp == ast::UnaryOp::Not) {
            Printer::unary(e);
            return;
        }
        // -(-x), never --x, which the server reads as a comment.
        out += spelling(e.unaryOp);
        out += '(';
        numberArgument(*e.args[0]);
        out += ')';
    }

    void binary(const Expr& e) override {
        const ast::BinaryOp op = e.binaryOp;
        const bool sum = op == ast::BinaryOp::Add || op == ast::BinaryOp::Subtract;
        if (sum && (isDate(*e.args[0]) || isDate(*e.args[1]))) {
            dateArithmetic(e);
            return;
        }
        const int level = binaryPrecedence(op);
        if (level != AdditionLevel && level != MultiplicationLevel) {
            Printer::binary(e);
            return;
        }
        // Each partial result is checked, as Oracle's NUMBER ends where the server's numeric goes on.
        out += "ora.number(";
        if (op == ast::BinaryOp::Divide && e.args[0]->kind != ExprKind::NumberLiteral) {
            // The dividend is made numeric: a count divided by a count is no integer division.
            out += "CAST(";
            numberArgument(*e.args[0]);
            out += " AS numeric)";
        } else {
            arithmeticOperand(*e.args[0], level);
        }
        out += ' ';
        out += spelling(op);
        out += ' ';
        if (op == ast::BinaryOp::Divide && !isNonZeroLiteral(*e.args[1])) {
            // ORA-01476 rather than the server's own error for a divisor of zero.
            out += "ora.divisor(";
            numberArgument(*e.args[1]);
            out += ')';
        } else {
            arithmeticOperand(*e.args[1], level + 1);
        }
        out += ')';
    }

    // The server's LIKE escapes with a backslash unless told otherwise; Oracle's has no escape
    // character unless one is written.
    void like(const Expr& e) override {
        textArgument(*e.args[0]);
        out += e.negated ? " NOT LIKE " : " LIKE ";
        textArgument(*e.args[1]);
        out += " ESCAPE ";
        if (e.args.size() > 2) {
            textArgument(*e.args[2]);
        } else {
            out += "''";
        }
    }

    void caseExpr(const Expr& e) override {
        if (e.matchesNull) {
            nullSafeCase(e);
        } else {
            Printer::caseExpr(e);
        }
    }

    // The server types a bare NULL operand as text, which cannot be compared with numbers or dates;
    // it is given the type of the values it is compared with (it meets none of them either way).
    void caseOperand(const Expr& caseExpr) override {
        const Expr& operand = *caseExpr.caseOperand;
        const Expr& firstWhen = *caseExpr.whens.front().first;
        const char* type = nullptr;
        if (operand.kind == ExprKind::NullLiteral && firstWhen.type) {
            switch (firstWhen.type->kind) {
                case ColumnKind::Integer:
                case ColumnKind::Decimal:
                    type = "numeric";
                    break;
                case ColumnKind::DateTime:
                    type = "timestamp";
                    break;
                case ColumnKind::Text:
                case ColumnKind::Binary:
                    break;
            }
        }
        if (!type) {
            expr(operand);
            return;
        }
        out += "CAST(NULL AS ";
        out += type;
        out += ")";
    }

private:
    // An argument the server function takes as text: a number or a date becomes Oracle's text for it
    // (ora.text has an overload per type, chosen by what a parameter is bound to).
    void textArgument(const Expr& e) {
        if (isText(e)) {
            expr(e);
            return;
        }
        oracleText(e);
    }

    // Oracle's text of a number or a date. Made of no text, it would sort in the database's order: it
    // sorts by its bytes as the plant's text does (in parentheses for BETWEEN, as a literal).
    void oracleText(const Expr& e) {
        out += "(ora.text(";
        expr(e);
        out += ") COLLATE \"C\")";
    }

    // An operand the server takes as a number: text converts as Oracle converts it (ORA-01722).
    void numberArgument(const Expr& e) {
        if (isNumber(e)) {
            operand(e, AtomLevel);
            return;
        }
        out += "ora.as_number(";
        expr(e);
        out += ")";
    }

    void convertingCall(std::string_view name, const Expr& e,
                        void (PostgresPrinter::*argument)(const Expr&)) {
        out += name;
        out += '(';
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            if (i > 0)
                out += ", ";
            (this->*argument)(*e.args[i]);
        }
        out += ')';
    }

    void arithmeticOperand(const Expr& e, int minimum) {
        if (isNumber(e)) {
            operand(e, minimum);
        } else {
            numberArgument(e);
        }
    }

    // DATE + n, n + DATE and DATE - n move a date by days, DATE - DATE counts the days between.
    void dateArithmetic(const Expr& e) {
        const Expr& left = *e.args[0];
        const Expr& right = *e.args[1];
        if (e.binaryOp == ast::BinaryOp::Subtract && isDate(left) && isDate(right)) {
            out += "ora.days_between(";
            expr(left);
            out += ", ";
            expr(right);
        } else {
            const bool leftIsDate = isDate(left);
            out += e.binaryOp == ast::BinaryOp::Add ? "ora.add_days(" : "ora.subtract_days(";
            expr(leftIsDate ? left : right);
            out += ", ";
            numberArgument(leftIsDate ? right : left);
        }
        out += ')';
    }

    // A CASE whose NULL operand meets a NULL WHEN value (DECODE). A column or a parameter is compared
    // as it is; any other operand is evaluated once, in a one-row sub-query, so that DECODEs nested in
    // each other's operand stay as long as they are written.
    void nullSafeCase(const Expr& e) {
        const Expr& value = *e.caseOperand;
        const bool once = value.kind != ExprKind::Name && value.kind != ExprKind::Parameter;
        if (once) {
            out += "(SELECT ";
        }
        out += "CASE";
        for (const auto& [condition, result] : e.whens) {
            out += " WHEN ";
            if (once) {
                out += "\"decode\".\"operand\"";
            } else {
                operand(value, EqualityLevel);
            }
            out += " IS NOT DISTINCT FROM ";
            operand(*condition, EqualityLevel);
            out += " THEN ";
            expr(*result);
        }
        caseEnd(e);
        if (once) {
            out += " FROM (SELECT ";
            expr(value);
            out += " AS \"operand\") AS \"decode\")";
        }
    }
};

template <typename Print>
std::string printed(const Print& print) {
    PostgresPrinter printer;
    print(printer);
    return printer.out;
}

}  // namespace

std::string printPostgres(const ast::Query& query) {
    return printed([&](Printer& printer) { printer.query(query); });
}

std::string printPostgres(const ast::Insert& insert) {
    return printed([&](Printer& printer) { printer.insert(insert); });
}

std::string printPostgres(const ast::Update& update) {
    return printed([&](Printer& printer) { printer.update(update); });
}

std::string printPostgres(const ast::Delete& remove) {
    return printed([&](Printer& printer) { printer.remove(remove); });
}

std::string printPostgresCall(const ast::Call& call) {
    return printed([&](PostgresPrinter& printer) { printer.call(call); });
}

}  // namespace plantdb::dialect
