/*
 * Resolves the names of a parsed statement against the catalog, enforces Oracle's rules on them
 * and writes the outcome into the tree: column bindings, types, definitions, SQLite aliases and
 * result columns. One StatementBinder serves one statement. Each query block fills a Scope from
 * its FROM items before its expressions are bound, and names are searched from that Scope outwards
 * through its parents. A Context travels with every expression and says what its clause allows.
 * The first broken rule throws a DatabaseError, leaving the tree partly bound. Protected objects
 * and SYSDATE are noted in the BindResult.
 */
#include "plantdb/dialect/rewrites/Binder.h"

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/Limits.h"
#include "plantdb/dialect/parser/Token.h"
#include "plantdb/dialect/rewrites/ExpressionTypes.h"
#include "plantdb/dialect/rewrites/GroupingRules.h"
#include "plantdb/dialect/rewrites/Nullability.h"
#include "plantdb/dialect/rewrites/OracleFunctions.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;
using ast::ExprPtr;
using ast::Identifier;
using ast::Position;

// Declared noreturn, so callers can use it as a guard and go on as if the checked condition held.
[[noreturn]] void fail(const char* code, const std::string& message, Position pos) {
    throw DatabaseError(code, message, pos.line, pos.column);
}

// Names are compared in this form throughout, with the catalog as well as with aliases.
std::vector<std::string> normalized(const std::vector<Identifier>& name) {
    std::vector<std::string> parts;
    parts.reserve(name.size());
    for (const auto& part : name)
        parts.push_back(part.normalized());
    return parts;
}

// The parts H and XYZ give H.XYZ, the form in which routines are looked up.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ".") + part;
    return text;
}

// Oracle quotes each part of a name it cannot resolve: "H"."XYZ".
std::string quotedName(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "\"" : ".\"") + part + "\"";
    return text;
}

// Takes the whole dotted name, so that the message shows the qualifier as well as the part that
// failed.
[[noreturn]] void invalidIdentifier(const std::vector<std::string>& parts, Position pos) {
    fail("ORA-00904", quotedName(parts) + ": invalid identifier", pos);
}

// SQLite compares identifiers without regard to ASCII case, quoted or not.
std::string sqliteNameKey(const std::string& name) {
    // Folding by hand leaves bytes outside A to Z alone whatever the locale. The key serves only
    // to keep aliases apart: "x" and X are two names to answersTo but would clash in the SQLite
    // text.
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// Judges by the shape of the node alone, so it can run before anything is bound. bindCondition and
// bindValue use it to keep conditions and values apart, since neither may stand for the other
// here. Parentheses are looked through: (a = b) is a condition, (a + b) a value.
bool isCondition(const Expr& expr) {
    switch (expr.kind) {
        case ExprKind::Binary:
            // What remains after the five value operators is the comparisons, AND and OR.
            return expr.binaryOp != ast::BinaryOp::Add && expr.binaryOp != ast::BinaryOp::Subtract &&
                   expr.binaryOp != ast::BinaryOp::Multiply && expr.binaryOp != ast::BinaryOp::Divide &&
                   expr.binaryOp != ast::BinaryOp::Concatenate;
        case ExprKind::Unary:
            return expr.unaryOp == ast::UnaryOp::Not;
        case ExprKind::Like:
        case ExprKind::IsNull:
        case ExprKind::Between:
        case ExprKind::InList:
        case ExprKind::InQuery:
        case ExprKind::Exists:
            return true;
        case ExprKind::Paren:
            return isCondition(*expr.args[0]);
        default:
            return false;
    }
}

// One FROM item (or the target table of a DML statement) as names see it.
struct ScopeItem {
    std::optional<std::string> alias;  // as written, normalized
    // Null for an inline view, which therefore has no ROWID and no table name to answer to.
    const catalog::TableDef* table = nullptr;
    // The name used in the SQLite text. It differs from the written alias when that one was taken,
    // as X$2 for X.
    std::string sqlAlias;
    std::vector<Column> columns;
    // Names of the columns that cannot be NULL, as the item itself delivers them; bindQueryBlock
    // hands them to markNotNull.
    std::set<std::string> notNullColumns;

    // A table without an alias answers to its name and to schema.name; anything else to its alias.
    bool answersTo(const std::vector<std::string>& qualifier) const {
        // An alias hides the table's own name: after FROM S.T X, only X qualifies its columns.
        if (alias)
            return qualifier.size() == 1 && qualifier[0] == *alias;
        // An inline view without an alias is reachable by unqualified column names only.
        if (!table)
            return false;
        if (qualifier.size() == 1)
            return qualifier[0] == table->name;
        return qualifier.size() == 2 && qualifier[0] == table->schema && qualifier[1] == table->name;
    }
};

// The names visible in one block, linked to those of the block around it. The parent is a bare
// pointer to a Scope held by a caller further up the stack, so a Scope must not outlive the call
// that binds the enclosing block. The items have to be complete before expressions are bound,
// because a ColumnMatch points into them.
struct Scope {
    const Scope* parent = nullptr;
    std::vector<ScopeItem> items;

    void add(ScopeItem item) {
        // The key is taken before the item is moved away. From here on uniqueAlias treats the
        // alias as used, for this block and those inside it.
        takenAliases_.insert(sqliteNameKey(item.sqlAlias));
        items.push_back(std::move(item));
    }

    // The written alias, made unique among the items a reference could reach, so that every
    // qualified column of the SQLite text names the item the Oracle text meant: the alias itself,
    // else alias$2, alias$3, ... The blocks around are complete while this one is bound, so the
    // first free suffix only grows and the search goes on from where it stopped last time.
    std::string uniqueAlias(const std::string& base) {
        if (!taken(sqliteNameKey(base)))
            return base;
        // The counter starts at 2 and is kept between calls. With X and X$2 taken the answer is
        // X$3; the counter stays at 3, and the next call steps over it once the item has been
        // added.
        int& suffix = nextSuffix_.try_emplace(sqliteNameKey(base), 2).first->second;
        while (taken(sqliteNameKey(base + "$" + std::to_string(suffix))))
            ++suffix;
        return base + "$" + std::to_string(suffix);
    }

private:
    // Only this block and those around it count, so two subqueries side by side may use the same
    // alias.
    bool taken(const std::string& key) const {
        for (const Scope* s = this; s; s = s->parent) {
            if (s->takenAliases_.contains(key))
                return true;
        }
        return false;
    }

    std::unordered_set<std::string> takenAliases_;     // the items' SQLite aliases, as sqliteNameKey
    std::unordered_map<std::string, int> nextSuffix_;  // written alias (as key) -> first suffix to try
};

// Says what the clause being bound allows. It is built by position, so {&scope, true, true, false}
// permits group and analytic functions but no (+); a field put in between would shift the meaning
// of each of those lists.
struct Context {
    const Scope* scope = nullptr;
    bool aggregates = false;  // group functions may stand here
    bool windows = false;     // analytic functions may stand here
    bool outerJoin = false;   // (+) marks may stand here
};

// Where a name was found. The pointers lead into a Scope and hold only as long as it does; level
// counts the blocks gone outwards, 0 being the block that contains the name.
struct ColumnMatch {
    const ScopeItem* item = nullptr;
    const Column* column = nullptr;  // nullptr for ROWID
    int level = 0;
};

// Supplies name and type when a match carries no column, that is, for ROWID.
const Column rowidColumn{"ROWID", ColumnType::varchar2(18)};

// Holds the state of binding one statement. The catalog and the date parameters are kept by
// reference, and the tree receives pointers to the catalog's tables and routines, so the catalog
// must live as long as the bound tree is used.
class StatementBinder {
public:
    StatementBinder(const catalog::Catalog& catalog, const DateParameters& dates)
        : catalog_(catalog), dates_(dates) {}

    BindResult bindStatement(ast::Statement& statement) {
        // SET ROLE matches no branch: it names no table, column or routine to resolve.
        std::visit(
            [&](auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, ast::QueryPtr>) {
                    bindQuery(*s, nullptr);
                } else if constexpr (std::is_same_v<S, ast::Insert>) {
                    bindInsert(s);
                } else if constexpr (std::is_same_v<S, ast::Update>) {
                    bindUpdate(s);
                } else if constexpr (std::is_same_v<S, ast::Delete>) {
                    bindDelete(s);
                } else if constexpr (std::is_same_v<S, ast::Block>) {
                    bindBlock(s);
                }
            },
            statement);
        return result_;
    }

private:
    // ----- queries -----

    void bindQuery(ast::Query& query, const Scope* outer) {
        if (query.block) {
            bindQueryBlock(*query.block, outer, query);
            return;
        }
        // Both branches get the same outer scope, so each may refer to the blocks around the
        // compound but not to the other branch.
        bindQuery(*query.left, outer);
        bindQuery(*query.right, outer);
        // This has to come before compoundColumns, which reads the right branch at every position
        // of the left.
        if (query.left->columns.size() != query.right->columns.size()) {
            fail("ORA-01789", "query block has incorrect number of result columns", query.right->pos);
        }
        query.columns = compoundColumns(query.left->columns, query.right->columns);
        markCompoundNotNull(query);
        for (auto& item : query.orderBy)
            bindCompoundOrderItem(item, query.columns);
    }

    // The tables SQLite may join at once for the query: it merges inline views into the query
    // around them, and each branch of a compound into a query of its own.
    static int joinedTables(const ast::Query& query) {
        // An example of the count: FROM a joined with a view over b and c gives 1 + 2 = 3, and a
        // UNION of blocks with 2 and 5 tables gives 5. Only FROM items count; subqueries in
        // conditions do not.
        if (!query.block)
            return std::max(joinedTables(*query.left), joinedTables(*query.right));
        int tables = 0;
        for (const auto& item : query.block->from)
            tables += item.subquery ? joinedTables(*item.subquery) : 1;
        return tables;
    }

    // Names and types come from the first branch; text is as long as the longest branch's, so
    // that no row is longer than its column says.
    static std::vector<Column> compoundColumns(std::vector<Column> left, const std::vector<Column>& right) {
        // Size 0 stands for a text without a known length. Lengths 5 and 12 give 12, but a right
        // branch that is no text, or has size 0, makes the result 0, because no limit could then
        // be promised.
        for (std::size_t i = 0; i < left.size(); ++i) {
            ColumnType& type = left[i].type;
            if (type.kind != ColumnKind::Text || type.size == 0)
                continue;
            const ColumnType& other = right[i].type;
            type.size =
                other.kind == ColumnKind::Text && other.size > 0 ? std::max(type.size, other.size) : 0;
        }
        return left;
    }

    // The order of steps matters. FROM fills the scope that every later clause searches; the
    // select list comes before ORDER BY, which may name its columns; the grouping check and the
    // NOT NULL marks come last because they work on bound expressions.
    void bindQueryBlock(ast::QueryBlock& block, const Scope* outer, ast::Query& query) {
        Scope scope;
        scope.parent = outer;
        int tables = 0;
        for (auto& item : block.from) {
            // Counting needs only the shape of the tree, so the limit is checked before the item
            // is bound and the error points at the first item that goes over it.
            tables += item.subquery ? joinedTables(*item.subquery) : 1;
            if (tables > kMaxJoinedTables) {
                fail("ORA-03001",
                     "unimplemented feature: more than " + std::to_string(kMaxJoinedTables) +
                         " tables in one query",
                     item.pos);
            }
            addFromItem(scope, item);
        }
        // WHERE is the one clause that accepts (+).
        const Context where{&scope, false, false, true};
        if (block.where)
            bindCondition(*block.where, where);
        // Group functions are refused here, so GROUP BY COUNT(*) ends in ORA-00934.
        for (auto& expr : block.groupBy)
            bindValue(*expr, Context{&scope, false, false, false});
        // HAVING filters groups, so it may use group functions, but not analytic ones.
        if (block.having)
            bindCondition(*block.having, Context{&scope, true, false, false});
        query.columns = bindSelectList(block, scope);
        for (auto& item : query.orderBy)
            bindOrderItem(item, query.columns, scope);
        checkGrouping(block, query.orderBy);
        // Keyed by the SQLite alias, since written aliases may repeat between a block and those
        // around it.
        NotNullColumns notNull;
        for (const auto& item : scope.items)
            notNull[item.sqlAlias] = item.notNullColumns;
        markNotNull(query, std::move(notNull));
    }

    void addFromItem(Scope& scope, ast::FromItem& item) {
        ScopeItem entry;
        if (item.subquery) {
            // Oracle does not let an inline view see the blocks around it.
            bindQuery(*item.subquery, nullptr);
            entry.columns = item.subquery->columns;
            // notNullColumns runs parallel to the view's columns and was filled when the view was
            // bound just above.
            for (std::size_t i = 0; i < entry.columns.size(); ++i) {
                if (item.subquery->notNullColumns[i])
                    entry.notNullColumns.insert(entry.columns[i].name);
            }
            entry.alias = item.alias ? std::optional(item.alias->normalized()) : std::nullopt;
            // The made-up name, $v1, $v2 and so on, goes only into the SQLite text. entry.alias
            // stays empty, so no qualifier in the statement can reach the view by it.
            const std::string base = entry.alias ? *entry.alias : "$v" + std::to_string(++viewCount_);
            entry.sqlAlias = scope.uniqueAlias(base);
        } else {
            // The alias is chosen before the item joins the scope, so an item never collides with
            // itself.
            entry = tableItem(item.table, item.alias, scope);
            item.tableDef = entry.table;
        }
        item.sqlAlias = entry.sqlAlias;
        scope.add(std::move(entry));
    }

    ScopeItem tableItem(const std::vector<Identifier>& name, const std::optional<Identifier>& alias,
                        Scope& scope) {
        // Serves FROM items and DML targets alike. A name of three or more parts matches neither
        // lookup below and ends as an unknown table.
        const auto parts = normalized(name);
        // An unqualified name reaches only DUAL: every other table lives in a schema.
        const catalog::TableDef* table = nullptr;
        if (parts.size() == 1)
            table = catalog_.findTable("", parts[0]);
        if (parts.size() == 2)
            table = catalog_.findTable(parts[0], parts[1]);
        if (!table)
            fail("ORA-00942", "table or view does not exist", name.front().pos);
        // The need for a role is only noted here, with the position of the name; binding goes on.
        if (table->requiresRole)
            noteProtected(table->sqliteName(), name.front().pos);

        ScopeItem entry;
        entry.table = table;
        entry.alias = alias ? std::optional(alias->normalized()) : std::nullopt;
        // Without an alias the bare table name is the base, so tables T of two schemas in one FROM
        // become T and T$2.
        entry.sqlAlias = scope.uniqueAlias(entry.alias ? *entry.alias : table->name);
        for (const auto& column : table->columns) {
            entry.columns.push_back({column.name, column.type});
            if (!column.nullable)
                entry.notNullColumns.insert(column.name);
        }
        return entry;
    }

    // Rebuilds the item list with every star replaced by one item per column. items and columns
    // grow in step, so columns[i] always describes items[i].
    std::vector<Column> bindSelectList(ast::QueryBlock& block, const Scope& scope) {
        std::vector<ast::SelectItem> items;
        std::vector<Column> columns;
        const Context context{&scope, true, true, false};
        for (auto& item : block.items) {
            if (item.star) {
                expandStar(item, scope, items, columns);
                continue;
            }
            bindValue(*item.expr, context);
            // The name must be taken before the item is moved. An expression whose type is unknown
            // is described as text without a known length.
            columns.push_back({outputName(item), item.expr->type.value_or(ColumnType::varchar2(0))});
            items.push_back(std::move(item));
        }
        block.items = std::move(items);
        return columns;
    }

    static std::string outputName(const ast::SelectItem& item) {
        // The alias wins, then the column's own name, so H.X is called X; anything else keeps the
        // name the item carries for its expression. The column test relies on the expression being
        // bound already.
        if (item.alias)
            return item.alias->normalized();
        if (item.expr->kind == ExprKind::Name && item.expr->column)
            return item.expr->column->column;
        return item.expressionName;
    }

    void expandStar(const ast::SelectItem& star, const Scope& scope, std::vector<ast::SelectItem>& items,
                    std::vector<Column>& columns) {
        // An empty qualifier takes in every item, in FROM order. Only the block's own items are
        // looked at, not those of the blocks around it.
        const auto qualifier = normalized(star.qualifier);
        bool matched = false;
        for (const auto& item : scope.items) {
            if (!qualifier.empty() && !item.answersTo(qualifier))
                continue;
            matched = true;
            for (const auto& column : item.columns) {
                const auto sameName = [&](const Column& c) { return c.name == column.name; };
                // An inline view may deliver two columns of one name, and a reference by name
                // could not tell them apart.
                if (std::count_if(item.columns.begin(), item.columns.end(), sameName) > 1) {
                    fail("ORA-00918", "column ambiguously defined", star.pos);
                }
                auto expr = std::make_unique<Expr>();
                expr->kind = ExprKind::Name;
                expr->pos = star.pos;
                // Marked as quoted, so that the resolved name is taken exactly as it is.
                expr->name = {Identifier{column.name, true, star.pos}};
                // The binding is set directly, not by bindName: with two tables that both have ID,
                // looking up the bare name would be ambiguous, while here the item is known.
                expr->column = ast::ColumnBinding{item.sqlAlias, column.name, false, 0};
                expr->type = column.type;
                items.push_back({star.pos, false, {}, std::move(expr), std::nullopt, column.name});
                columns.push_back(column);
            }
        }
        if (!qualifier.empty() && !matched)
            invalidIdentifier(qualifier, star.qualifier.front().pos);
    }

    // ORDER BY of one block: a bare name is an output column first; a number is a position.
    void bindOrderItem(ast::OrderItem& item, const std::vector<Column>& columns, const Scope& scope) {
        Expr& expr = *item.expr;
        // An output name hides a table column: after SELECT a AS b, ORDER BY b sorts by a. A
        // qualified name such as t.b passes this test by and is bound as an ordinary expression.
        if (bindOutputReference(expr, columns))
            return;
        if (expr.kind == ExprKind::NumberLiteral) {
            checkPosition(expr, columns);
            return;
        }
        bindValue(expr, Context{&scope, true, true, false});
    }

    // A compound query can be ordered only by its output columns.
    static void bindCompoundOrderItem(ast::OrderItem& item, const std::vector<Column>& columns) {
        Expr& expr = *item.expr;
        if (bindOutputReference(expr, columns))
            return;
        if (expr.kind == ExprKind::NumberLiteral) {
            checkPosition(expr, columns);
            return;
        }
        // A name that is no output column is reported as unknown, and any other expression as
        // something that is not a position.
        if (expr.kind == ExprKind::Name)
            invalidIdentifier(normalized(expr.name), expr.pos);
        fail("ORA-01785", "ORDER BY item must be the number of a SELECT-list expression", expr.pos);
    }

    // Binds a bare name to a result column and reports whether it did. False leaves the expression
    // untouched for the caller to treat otherwise.
    static bool bindOutputReference(Expr& expr, const std::vector<Column>& columns) {
        if (expr.kind != ExprKind::Name || expr.name.size() != 1 || expr.outerJoin)
            return false;
        const std::string name = expr.name[0].normalized();
        const auto sameName = [&](const Column& c) { return c.name == name; };
        const auto found = std::find_if(columns.begin(), columns.end(), sameName);
        if (found == columns.end())
            return false;
        // Two result columns of the same name are refused even if both come from the same
        // expression.
        if (std::count_if(columns.begin(), columns.end(), sameName) > 1) {
            fail("ORA-00960", "ambiguous column naming in select list", expr.pos);
        }
        // The empty alias marks a reference to the result, not to a FROM item.
        expr.column = ast::ColumnBinding{"", name, false, 0};
        expr.type = found->type;
        return true;
    }

    static void checkPosition(const Expr& expr, const std::vector<Column>& columns) {
        // Digits only, so 1.5 and 1E1 are no positions.
        const bool digits = !expr.text.empty() && std::all_of(expr.text.begin(), expr.text.end(),
                                                              [](char c) { return c >= '0' && c <= '9'; });
        // The tests run in this order so that stoi sees one to four digits and cannot fail or
        // overflow. With three columns 1 to 3 pass, while 0 and 4 are refused.
        if (!digits || expr.text.size() > 4 || std::stoi(expr.text) < 1 ||
            std::stoul(expr.text) > columns.size()) {
            fail("ORA-01785", "ORDER BY item must be the number of a SELECT-list expression", expr.pos);
        }
    }

    // ----- expressions -----

    void bindCondition(Expr& expr, const Context& context) {
        // The shape is checked before going deeper, so WHERE 1 fails here whatever its parts are.
        if (!isCondition(expr))
            fail("ORA-00920", "invalid relational operator", expr.pos);
        bindExpr(expr, context);
    }

    // The counterpart of bindCondition: a comparison in a select list or as a function argument is
    // refused.
    void bindValue(Expr& expr, const Context& context) {
        if (isCondition(expr))
            fail("ORA-03001", "unimplemented feature: a condition used as a value", expr.pos);
        bindExpr(expr, context);
    }

    void bindValues(std::vector<ExprPtr>& exprs, const Context& context) {
        for (auto& expr : exprs)
            bindValue(*expr, context);
    }

    // Unlike an inline view, a subquery in an expression sees the blocks around it. Only the scope
    // is handed on; what the clauses of the subquery allow is decided anew in its own block.
    void bindSubquery(ast::Query& query, const Context& context) { bindQuery(query, context.scope); }

    void bindSingleColumnSubquery(ast::Query& query, const Context& context) {
        bindSubquery(query, context);
        // The count is known only after binding, since a star in the select list has been expanded
        // by then.
        if (query.columns.size() > 1)
            fail("ORA-00913", "too many values", query.pos);
    }

    // Binds the operands first and then derives the node's type from them. What a position
    // demands, condition or value, is checked on each child as it is entered.
    void bindExpr(Expr& expr, const Context& context) {
        const BuiltinFunction* builtin = nullptr;
        switch (expr.kind) {
            case ExprKind::Name:
                // bindName sets the type itself, so the general typing at the end must not run
                // over it.
                bindName(expr, context);
                return;
            case ExprKind::Function:
                builtin = bindFunction(expr, context);
                // A catalog routine already has its declared result type from useRoutine; going on
                // would replace it.
                if (expr.routine)
                    return;
                break;
            case ExprKind::Unary:
                // NOT needs a condition, a sign needs a value.
                if (expr.unaryOp == ast::UnaryOp::Not) {
                    bindCondition(*expr.args[0], context);
                } else {
                    bindValue(*expr.args[0], context);
                }
                break;
            case ExprKind::Binary:
                if (expr.binaryOp == ast::BinaryOp::And || expr.binaryOp == ast::BinaryOp::Or) {
                    bindCondition(*expr.args[0], context);
                    bindCondition(*expr.args[1], context);
                } else {
                    // Comparisons take values on both sides just as arithmetic does, so (a = b) =
                    // c is refused.
                    bindValues(expr.args, context);
                }
                break;
            case ExprKind::Paren:
                // No check is made here: isCondition looks through parentheses, so the caller has
                // already judged what is inside.
                bindExpr(*expr.args[0], context);
                break;
            case ExprKind::InQuery:
                bindValues(expr.args, context);
                bindSingleColumnSubquery(*expr.query, context);
                break;
            case ExprKind::ScalarQuery:
                bindSingleColumnSubquery(*expr.query, context);
                break;
            case ExprKind::Exists:
                bindSubquery(*expr.query, context);
                break;
            case ExprKind::Case:
                bindCase(expr, context);
                break;
            default:
                // Covers the predicates over plain operands, and also literals and parameters,
                // whose empty argument list makes this a no-op.
                bindValues(expr.args, context);
                break;
        }
        // Parameters named in dates_ are DATEs. The lookup is in upper case, so :d and :D are one
        // parameter, and the names in dates_ must be in upper case to be found.
        expr.type = expr.kind == ExprKind::Parameter && dates_.contains(upperAscii(expr.text))
                        ? ColumnType::date()
                        : expressionType(expr, builtin);
    }

    void bindCase(Expr& expr, const Context& context) {
        if (expr.caseOperand)
            bindValue(*expr.caseOperand, context);
        for (auto& [condition, result] : expr.whens) {
            // With an operand each WHEN holds a value to compare it with (CASE x WHEN 1); without
            // one it holds a condition (CASE WHEN x = 1).
            if (expr.caseOperand) {
                bindValue(*condition, context);
            } else {
                bindCondition(*condition, context);
            }
            bindValue(*result, context);
        }
        if (expr.caseElse)
            bindValue(*expr.caseElse, context);
    }

    // ----- names -----

    void bindName(Expr& expr, const Context& context) {
        // A name is tried as a column, then as a pseudo-column, then as a routine called without
        // arguments. A column thus hides the other two, and the order must stay so.
        const auto parts = normalized(expr.name);
        if (expr.outerJoin && !context.outerJoin) {
            fail("ORA-30563", "outer join operator (+) is not allowed here", expr.pos);
        }
        if (const auto match = findColumn(parts, context.scope, expr.pos)) {
            // (+) marks a table of the block's own join, so a column found in an enclosing block
            // cannot carry it.
            if (expr.outerJoin && match->level > 0) {
                fail("ORA-01705", "an outer join cannot be specified on a correlation column", expr.pos);
            }
            const Column& column = match->column ? *match->column : rowidColumn;
            // A match without a column is ROWID, and the third value of the binding records that.
            expr.column =
                ast::ColumnBinding{match->item->sqlAlias, column.name, !match->column, match->level};
            expr.type = column.type;
            return;
        }
        // From here on the name is no column, and (+) has a meaning on columns only.
        if (expr.outerJoin)
            fail("ORA-30563", "outer join operator (+) is not allowed here", expr.pos);
        if (parts.size() == 1 && bindPseudoColumn(expr, parts[0]))
            return;
        const catalog::RoutineDef* routine = catalog_.findRoutine(joined(parts));
        if (!routine || routine->isProcedure)
            invalidIdentifier(parts, expr.pos);
        // Written without parentheses the routine gets no arguments, which is an error if it
        // requires one.
        if (routine->minArguments > 0)
            wrongArguments(*routine, expr.pos);
        useRoutine(expr, *routine);
    }

    // Returns true when the name is settled here. SYSDATE also sets a flag in the result, which
    // tells the caller that the statement depends on the current date.
    bool bindPseudoColumn(Expr& expr, const std::string& name) {
        if (name == "SYSDATE") {
            result_.usesSysdate = true;
            expr.type = ColumnType::date();
            return true;
        }
        if (name == "USER") {
            expr.type = ColumnType::varchar2(30);
            return true;
        }
        // Recognized only to be refused by name; otherwise they would be reported as invalid
        // identifiers.
        if (name == "ROWNUM" || name == "LEVEL")
            fail("ORA-03001", "unimplemented feature: " + name, expr.pos);
        return false;
    }

    // The column a dotted name denotes, searching the innermost block first; none when the name
    // is not a column (it may still be a routine or a pseudo-column).
    static std::optional<ColumnMatch> findColumn(const std::vector<std::string>& parts, const Scope* scope,
                                                 Position pos) {
        // The last part is the column, and up to two parts before it, schema and table, qualify
        // it. A longer name cannot be a column and is left to the routine lookup.
        const std::string& name = parts.back();
        const std::vector<std::string> qualifier(parts.begin(), parts.end() - 1);
        if (qualifier.size() > 2)
            return std::nullopt;
        int level = 0;
        for (const Scope* s = scope; s; s = s->parent, ++level) {
            std::vector<ColumnMatch> matches;
            for (const auto& item : s->items) {
                if (!qualifier.empty() && !item.answersTo(qualifier))
                    continue;
                const auto found = columnsNamed(item, name, pos);
                // Once a qualifier fits an item, that item has to have the column. The search
                // neither goes on to outer blocks nor falls back to a routine of the same dotted
                // name.
                if (!found && !qualifier.empty())
                    invalidIdentifier(parts, pos);
                if (found)
                    matches.push_back({&item, *found, level});
            }
            // Ambiguity exists within one block only; a single match in an inner block hides
            // columns of the same name further out.
            if (matches.size() > 1)
                fail("ORA-00918", "column ambiguously defined", pos);
            if (matches.size() == 1)
                return matches.front();
        }
        return std::nullopt;
    }

    // The item's column of that name: nullopt when there is none, a null pointer for ROWID.
    static std::optional<const Column*> columnsNamed(const ScopeItem& item, const std::string& name,
                                                     Position pos) {
        // The whole list is searched even after a hit, since an inline view may hold the name
        // twice.
        const Column* found = nullptr;
        for (const auto& column : item.columns) {
            if (column.name != name)
                continue;
            if (found)
                fail("ORA-00918", "column ambiguously defined", pos);
            found = &column;
        }
        if (found)
            return found;
        // Tested after the columns, so a real column called ROWID comes first. Only tables have a
        // ROWID, not inline views.
        if (item.table && name == "ROWID")
            return nullptr;
        return std::nullopt;
    }

    // ----- function calls -----

    const BuiltinFunction* bindFunction(Expr& expr, const Context& context) {
        const auto parts = normalized(expr.name);
        // Built-in functions have undotted names; anything else goes to the catalog's routines,
        // and the null return tells bindExpr so.
        const BuiltinFunction* builtin = parts.size() == 1 ? findBuiltin(parts[0]) : nullptr;
        if (!builtin) {
            bindRoutineCall(expr, parts, context);
            return nullptr;
        }
        // The star counts as one argument, so COUNT(*) meets a minimum of one.
        const int count = static_cast<int>(expr.args.size()) + (expr.star ? 1 : 0);
        if (count < builtin->minArguments || count > builtin->maxArguments) {
            fail("ORA-00909", "invalid number of arguments", expr.pos);
        }
        if (expr.star && builtin->id != Builtin::Count)
            fail("ORA-00936", "missing expression", expr.pos);
        if (expr.distinct && !builtin->aggregate) {
            fail("ORA-30482", "DISTINCT option not allowed for this function", expr.pos);
        }
        if (!builtin->aggregate) {
            if (expr.over)
                fail("ORA-03001", "unimplemented feature: OVER with " + parts[0], expr.pos);
            // The context is passed on unchanged, so UPPER(MAX(x)) is accepted wherever MAX(x) is.
            bindValues(expr.args, context);
            return builtin;
        }
        // The same function is analytic with OVER and a group function without it, so each use is
        // checked against its own permission.
        if (expr.over && !context.windows)
            fail("ORA-30483", "window functions are not allowed here", expr.pos);
        if (!expr.over && !context.aggregates) {
            fail("ORA-00934", "group function is not allowed here", expr.pos);
        }
        // Neither SQLite nor this dialect nests group functions.
        bindValues(expr.args, Context{context.scope, false, false, false});
        if (expr.over) {
            // A window of a grouped query may partition and order by group functions.
            const Context window{context.scope, context.aggregates, false, false};
            bindValues(expr.over->partitionBy, window);
            for (auto& item : expr.over->orderBy)
                bindValue(*item.expr, window);
        }
        return builtin;
    }

    void bindRoutineCall(Expr& expr, const std::vector<std::string>& parts, const Context& context) {
        const catalog::RoutineDef* routine = catalog_.findRoutine(joined(parts));
        // A procedure yields no value, so inside an expression it is treated like an unknown name.
        if (!routine || routine->isProcedure)
            invalidIdentifier(parts, expr.pos);
        const int count = static_cast<int>(expr.args.size());
        if (count < routine->minArguments || count > routine->maxArguments)
            wrongArguments(*routine, expr.pos);
        if (expr.star)
            fail("ORA-00936", "missing expression", expr.pos);
        if (expr.distinct)
            fail("ORA-30482", "DISTINCT option not allowed for this function", expr.pos);
        if (expr.over)
            fail("ORA-03001", "unimplemented feature: OVER with " + joined(parts), expr.pos);
        // The arguments keep the caller's context, as with scalar built-ins: a routine may be
        // applied to a group function in a select list.
        bindValues(expr.args, context);
        useRoutine(expr, *routine);
    }

    // Shared by calls with arguments and by bare names that turned out to be routines.
    void useRoutine(Expr& expr, const catalog::RoutineDef& routine) {
        expr.routine = &routine;
        expr.type = routine.resultType;
        if (routine.requiresRole)
            noteProtected(routine.qualifiedName, expr.pos);
    }

    // In SQL statements Oracle wraps the PL/SQL message in ORA-06553; bindBlock reports its own
    // PLS code instead.
    [[noreturn]] static void wrongArguments(const catalog::RoutineDef& routine, Position pos) {
        fail("ORA-06553",
             "PLS-306: wrong number or types of arguments in call to '" + lastPart(routine) + "'", pos);
    }

    static std::string lastPart(const catalog::RoutineDef& routine) {
        // For A.B.C this gives C, and a name without a dot is returned whole.
        const auto dot = routine.qualifiedName.rfind('.');
        return dot == std::string::npos ? routine.qualifiedName : routine.qualifiedName.substr(dot + 1);
    }

    // ----- DML and blocks -----

    ScopeItem targetItem(ast::TableTarget& target) {
        // An empty scope has no aliases taken, so the target keeps its own name.
        Scope alone;
        ScopeItem item = tableItem(target.table, target.alias, alone);
        // DUAL's single row is what SYSDATE and USER queries select from: nobody may change it.
        if (item.table->schema.empty())
            fail("ORA-01031", "insufficient privileges", target.table.front().pos);
        target.tableDef = item.table;
        target.sqlAlias = item.sqlAlias;
        return item;
    }

    static void checkTargetColumns(const std::vector<const Identifier*>& columns,
                                   const catalog::TableDef& table) {
        // Columns are looked up in the table definition, not in a scope, as a target column takes
        // no qualifier. The list is checked in written order, so the first offending column is the
        // one reported.
        std::vector<std::string> seen;
        for (const Identifier* column : columns) {
            const std::string name = column->normalized();
            if (!table.findColumn(name))
                invalidIdentifier({name}, column->pos);
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
                fail("ORA-00957", "duplicate column name", column->pos);
            }
            seen.push_back(name);
        }
    }

    void bindInsert(ast::Insert& insert) {
        const ScopeItem target = targetItem(insert.target);
        // Without a column list all columns of the table are filled in, in table order. They were
        // not written anywhere, so they take the position of the table name.
        if (insert.columns.empty()) {
            for (const auto& column : target.table->columns) {
                insert.columns.push_back({column.name, false, insert.target.table.front().pos});
            }
        }
        // Pointers are collected only after the list is complete, because growing insert.columns
        // would invalidate them.
        std::vector<const Identifier*> columns;
        for (const auto& column : insert.columns)
            columns.push_back(&column);
        checkTargetColumns(columns, *target.table);

        const std::size_t expected = insert.columns.size();
        if (insert.query) {
            // The source query gets no outer scope, so it cannot refer to the target's columns.
            bindQuery(*insert.query, nullptr);
            checkValueCount(insert.query->columns.size(), expected, insert.query->pos);
            return;
        }
        const std::size_t count = insert.values.size();
        // With too many values the error points at the first surplus one, with too few at the
        // statement.
        checkValueCount(count, expected, count > expected ? insert.values[expected]->pos : insert.pos);
        // VALUES has no row to read from: a column name there is an invalid identifier, though a
        // subquery may still bring its own tables.
        const Scope noColumns;
        bindValues(insert.values, Context{&noColumns, false, false, false});
    }

    static void checkValueCount(std::size_t count, std::size_t expected, Position pos) {
        if (count > expected)
            fail("ORA-00913", "too many values", pos);
        if (count < expected)
            fail("ORA-00947", "not enough values", pos);
    }

    void bindUpdate(ast::Update& update) {
        Scope scope;
        // The target is the only item, so both the assigned values and the condition can read the
        // row's columns, also from within subqueries.
        scope.add(targetItem(update.target));
        const Context context{&scope, false, false, false};
        std::vector<const Identifier*> columns;
        for (auto& [column, value] : update.assignments) {
            columns.push_back(&column);
            // Values are bound before the column list is checked, so an error in a value is
            // reported ahead of an unknown or repeated target column.
            bindValue(*value, context);
        }
        checkTargetColumns(columns, *update.target.tableDef);
        if (update.where)
            bindCondition(*update.where, context);
    }

    void bindDelete(ast::Delete& remove) {
        Scope scope;
        // The target joins the scope so that the condition, including correlated subqueries in it,
        // can refer to the row being deleted.
        scope.add(targetItem(remove.target));
        if (remove.where)
            bindCondition(*remove.where, Context{&scope, false, false, false});
    }

    void bindBlock(ast::Block& block) {
        // A block has no tables, so the arguments of its calls can use parameters, literals and
        // functions but no columns.
        const Scope noColumns;
        for (auto& call : block.calls) {
            const std::string name = joined(normalized(call.name));
            const catalog::RoutineDef* routine = catalog_.findRoutine(name);
            if (!routine)
                fail("PLS-00201", "identifier '" + name + "' must be declared", call.pos);
            // The reverse of the rule for expressions: a function cannot stand as a statement of
            // its own.
            if (!routine->isProcedure)
                fail("PLS-00221", "'" + name + "' is not a procedure or is undefined", call.pos);
            const int count = static_cast<int>(call.args.size());
            if (count < routine->minArguments || count > routine->maxArguments) {
                fail("PLS-00306",
                     "wrong number or types of arguments in call to '" + lastPart(*routine) + "'", call.pos);
            }
            if (routine->requiresRole)
                noteProtected(routine->qualifiedName, call.pos);
            bindValues(call.args, Context{&noColumns, false, false, false});
            call.routine = routine;
        }
    }

    // ----- results -----

    void noteProtected(const std::string& name, Position pos) {
        // Keeps the use that comes first in the text, by line and then column. Binding does not
        // follow the text: in SELECT p.f(1) FROM s.t the table is noted first, and the function
        // then replaces it because its column is smaller.
        auto& first = result_.firstProtectedObject;
        if (!first || std::pair(pos.line, pos.column) < std::pair(first->line, first->column)) {
            first = ObjectUse{name, pos.line, pos.column};
        }
    }

    const catalog::Catalog& catalog_;
    const DateParameters& dates_;
    BindResult result_;
    // Runs over the whole statement, so each unnamed inline view gets a number of its own.
    int viewCount_ = 0;
};

}  // namespace

// Works on the statement in place; the binder is a temporary, so the counter and the result start
// afresh for every statement.
BindResult bind(ast::Statement& statement, const catalog::Catalog& catalog, const DateParameters& dates) {
    return StatementBinder(catalog, dates).bindStatement(statement);
}

}  // namespace plantdb::dialect
