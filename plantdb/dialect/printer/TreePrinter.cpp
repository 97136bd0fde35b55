/*
 * Turns a statement tree back into text in Oracle's notation. printTree picks the branch for the
 * statement's alternative; queries and DML go to the inherited Printer, and the overrides in
 * TreePrinter supply the spellings that belong to this notation, such as names, aliases,
 * parameters and binding strengths. Blocks and SET ROLE are put together in printTree itself. The
 * text gathers in the printer's single out string, so each step must append its piece in reading
 * order.
 */
#include "plantdb/dialect/printer/TreePrinter.h"

#include <type_traits>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/printer/Printer.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;

// The test accepts an upper-case ASCII letter followed by upper-case letters, digits, _, $ or #.
// A1$ therefore stays bare, while a1, 1A and the empty name get quotes.
bool plainIdentifier(const std::string& text) {
    if (text.empty() || text[0] < 'A' || text[0] > 'Z')
        return false;
    for (const char c : text) {
        const bool letter = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '$' && c != '#')
            return false;
    }
    return true;
}

// The choice rests on the normalized name alone, so quotes that made no difference to the name are
// not kept.
void appendIdentifier(std::string& out, const ast::Identifier& identifier) {
    const std::string name = identifier.normalized();
    if (plainIdentifier(name)) {
        out += name;
    } else {
        appendQuoted(out, name);
    }
}

// Each part is quoted on its own; quoting the joined text would turn the separating dots into
// characters of one name.
void appendDotted(std::string& out, const std::vector<ast::Identifier>& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0)
            out += '.';
        appendIdentifier(out, name[i]);
    }
}

// Oracle's binding strength: the comparisons and the predicates bind alike, + - || alike.
int binaryPrecedence(ast::BinaryOp op) {
    using Level = Printer::Precedence;
    // The comparisons share the default branch, so an operator added to BinaryOp binds like =
    // until it gets a case here.
    switch (op) {
        case ast::BinaryOp::Or:
            return Level::OrLevel;
        case ast::BinaryOp::And:
            return Level::AndLevel;
        case ast::BinaryOp::Add:
        case ast::BinaryOp::Subtract:
        case ast::BinaryOp::Concatenate:
            return Level::AdditionLevel;
        case ast::BinaryOp::Multiply:
        case ast::BinaryOp::Divide:
            return Level::MultiplicationLevel;
        default:
            return Level::EqualityLevel;
    }
}

class TreePrinter : public Printer {
public:
    // Public because printTree calls it for each call of a block. A call without arguments gets no
    // parentheses, as PL/SQL allows.
    void call(const ast::Call& c) {
        appendDotted(out, c.name);
        if (c.args.empty())
            return;
        out += '(';
        list(c.args, Part::ListItem);
        out += ')';
    }

protected:
    // The default covers names, literals, calls, CASE and nodes that carry their own parentheses,
    // which hold together wherever they stand.
    int precedence(const Expr& e) const override {
        switch (e.kind) {
            case ExprKind::Binary:
                return binaryPrecedence(e.binaryOp);
            case ExprKind::Unary:
                return e.unaryOp == ast::UnaryOp::Not ? NotLevel : UnaryLevel;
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
    int binaryLevel(ast::BinaryOp op) const override { return binaryPrecedence(op); }
    // A predicate's operands are measured against + - and ||, not against the predicate's own
    // level, so a sum and a comparison are told apart there.
    int predicateOperandLevel(const Expr&) const override { return AdditionLevel; }

    // Only a single block without an ORDER BY is written bare. A nested compound, or a branch with
    // its own ORDER BY, is written as a subquery, so that A MINUS (B MINUS C) does not read as (A
    // MINUS B) MINUS C.
    void branch(const ast::Query& q, bool) override {
        if (q.block && q.orderBy.empty()) {
            query(q);
        } else {
            subquery(q, Part::InlineView);
        }
    }
    std::string_view setOperatorWord(ast::SetOperator op) const override { return spelling(op); }

    void resultName(const ast::SelectItem& item, const Column&) override {
        if (!item.alias)
            return;
        out += " AS ";
        appendIdentifier(out, *item.alias);
    }

    void table(const catalog::TableDef&, const std::vector<ast::Identifier>& written) override {
        appendDotted(out, written);
    }

    void alias(const std::string&, const std::optional<ast::Identifier>& written) override {
        if (!written)
            return;
        // Oracle takes no AS before a table alias, hence the bare space.
        out += ' ';
        appendIdentifier(out, *written);
    }

    // The name is already resolved, so it is wrapped as a quoted identifier to keep its case;
    // appendIdentifier still prints quotes only if the name needs them.
    void columnName(const std::string& column) override { appendIdentifier(out, {column, true, {}}); }

    void parameter(const Expr& e) override {
        out += ':';
        out += e.text;
    }

    void column(const Expr& e) override {
        appendDotted(out, e.name);
        if (e.outerJoin)
            out += "(+)";
    }

    void function(const Expr& e) override {
        // A replacement name skips appendIdentifier, which would put quotes around a lower-case
        // name such as ora_sum.
        if (e.sqliteFunction.empty()) {
            std::string name;
            appendDotted(name, e.name);
            functionCall(name, e);
        } else {
            functionCall(e.sqliteFunction, e);
        }
    }

    void caseOperand(const Expr& caseExpr) override {
        // The mark has to come before the base call, which appends the operand.
        if (caseExpr.matchesNull)
            out += "NULL-SAFE ";
        Printer::caseOperand(caseExpr);
    }
};

}  // namespace

std::string printTree(const ast::Statement& statement) {
    TreePrinter printer;
    std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, ast::QueryPtr>) {
                printer.query(*s);
            } else if constexpr (std::is_same_v<S, ast::Insert>) {
                printer.insert(s);
            } else if constexpr (std::is_same_v<S, ast::Update>) {
                printer.update(s);
            } else if constexpr (std::is_same_v<S, ast::Delete>) {
                printer.remove(s);
            } else if constexpr (std::is_same_v<S, ast::Block>) {
                printer.out += "BEGIN ";
                // Each call brings its own "; ", so two calls A and B give BEGIN A; B; END;
                for (const auto& call : s.calls) {
                    printer.call(call);
                    printer.out += "; ";
                }
                // The last branch takes whatever the tests above leave over, so a new alternative
                // without a role and a password would not compile here until it gets its own
                // branch.
                printer.out += "END;";
            } else {
                printer.out += "SET ROLE ";
                appendIdentifier(printer.out, s.role);
                printer.out += " IDENTIFIED BY ";
                // As written: a password is compared exactly, quoted or not.
                if (s.password.quoted) {
                    appendQuoted(printer.out, s.password.text);
                } else {
                    printer.out += s.password.text;
                }
            }
        },
        statement);
    return printer.out;
}

}  // namespace plantdb::dialect
