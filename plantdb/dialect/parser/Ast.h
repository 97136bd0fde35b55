// Syntax tree of the Oracle dialect the plug-in's statements use. The parser builds it exactly
// as written; the binder annotates it (names, types); rewrites change it; a printer per engine
// emits its text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "plantdb/Value.h"

namespace plantdb::catalog {
struct RoutineDef;
struct TableDef;
}  // namespace plantdb::catalog

namespace plantdb::dialect::ast {

struct Position {
    int line = 0;    // 1-based
    int column = 0;  // 1-based, in characters
};

// An identifier as written. Unquoted ones are compared upper-case, quoted ones exactly.
struct Identifier {
    std::string text;  // without the quotes
    bool quoted = false;
    Position pos;

    std::string normalized() const;  // upper case unless quoted
};

struct Query;
struct Expr;

// What a column reference names once bound: the FROM item (by the alias the SQLite text gives
// it) and the column. An empty itemAlias is an output column of the query (in ORDER BY).
struct ColumnBinding {
    std::string itemAlias;
    std::string column;
    bool rowid = false;   // the ROWID pseudo-column of a table
    int outerLevels = 0;  // 0: an item of the reference's own query block; n: n blocks further out
    bool operator==(const ColumnBinding&) const = default;
};
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

enum class BinaryOp {
    Add,
    Subtract,
    Multiply,
    Divide,
    Concatenate,
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    And,
    Or,
    // SQLite's NULL-safe equality, IS: made by the embedded database's rewrites only, never parsed.
    NullSafeEqual,
};

enum class UnaryOp { Minus, Plus, Not };

enum class SetOperator { UnionAll, Union, Intersect, Minus };

// Oracle's spelling of each operator, the one the printers write ("<>" for != and ^= too). The
// names Oracle gives unaliased expressions come from the text as written (SelectItem), not from here.
std::string_view spelling(BinaryOp op);
std::string_view spelling(UnaryOp op);
std::string_view spelling(SetOperator op);

// The Binary operator Oracle spells so; none for any other text.
std::optional<BinaryOp> binaryOperator(std::string_view spelled);

enum class ExprKind {
    NumberLiteral,  // text: the number as written ("7.5", "0", "1E3")
    StringLiteral,  // text: the value, quotes removed and '' undoubled ('' itself is the empty text)
    NullLiteral,    // NULL
    Parameter,      // text: the name as written, without ':'
    Name,           // name: a dotted chain (column, alias.column, a routine called without
                    // parentheses, SYSDATE, USER, ROWID, ...); outerJoin when followed by (+)
    Function,       // name: the dotted routine or function name; args; distinct; star for COUNT(*); over
    Unary,          // unaryOp; args[0]
    Binary,         // binaryOp; args[0], args[1]
    Like,           // args: value, pattern [, escape]; negated
    IsNull,         // args[0]; negated for IS NOT NULL
    Between,        // args: value, low, high; negated
    InList,         // args[0]: value; args[1..]: the list; negated
    InQuery,        // args[0]: value; query; negated
    Exists,         // query; negated for NOT EXISTS
    ScalarQuery,    // query: a parenthesised sub-query used as a value
    Case,           // caseOperand (simple CASE) or none (searched CASE); whens; caseElse
    Paren,          // args[0], written between parentheses
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::optional<bool> nullsFirst;  // as written (NULLS FIRST / NULLS LAST), none when not written
};

struct WindowSpec {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
};

struct Expr {
    ExprKind kind = ExprKind::NullLiteral;
    Position pos;
    // Levels of the tree this node roots as the parser built it (1 for a leaf), sub-queries
    // included; the parser keeps it within kMaxDepth (Limits.h).
    int height = 1;
    std::string text;                   // the literal or the parameter name, as the kind says
    BinaryOp binaryOp = BinaryOp::Add;  // Binary only
    UnaryOp unaryOp = UnaryOp::Minus;   // Unary only
    std::vector<Identifier> name;
    std::vector<ExprPtr> args;
    QueryPtr query;
    bool negated = false;
    bool distinct = false;
    bool star = false;
    bool outerJoin = false;
    std::unique_ptr<WindowSpec> over;
    ExprPtr caseOperand;
    std::vector<std::pair<ExprPtr, ExprPtr>> whens;
    ExprPtr caseElse;

    // Filled by the binder.
    std::optional<ColumnType> type;                // declared type of the value, when it is known
    const catalog::RoutineDef* routine = nullptr;  // Name or Function that is a database routine
    std::optional<ColumnBinding> column;           // Name that is a column
    int parameterIndex = 0;                        // Parameter: 1-based number of its distinct name
    // The value can never be NULL: a NOT NULL column of an item no outer join extends, a literal
    // other than NULL, NVL with a side that is never NULL. False whenever that is not certain.
    bool notNull = false;

    // Filled by the rewrites: the SQLite function a Function node calls; empty while the node
    // still names an Oracle function.
    std::string sqliteFunction;
    // Case with an operand, made from DECODE for an engine that compares NULL-safely itself: a NULL
    // operand meets a NULL WHEN value, as IS NOT DISTINCT FROM does.
    bool matchesNull = false;
};

// A comparison operator: = <> < <= > >=.
bool isComparison(BinaryOp op);
// A binary comparison: = <> < <= > >=.
bool isComparison(const Expr& expr);

// The expression inside any parentheses around it.
const Expr& withoutParens(const Expr& expr);

struct SelectItem {
    Position pos;
    bool star = false;                  // * or qualifier.*
    std::vector<Identifier> qualifier;  // for qualifier.*: the alias or schema.table as written
    ExprPtr expr;                       // when not star
    std::optional<Identifier> alias;
    // Oracle's name for an unaliased expression: its text upper-cased outside string literals,
    // with every blank and comment removed ("MAX(T.LOTE)OVER(PARTITIONBYT.LOTE)").
    std::string expressionName;
};

struct FromItem {
    Position pos;
    std::vector<Identifier> table;  // schema.name or name; empty for a sub-query
    QueryPtr subquery;              // inline view
    std::optional<Identifier> alias;

    // Filled by the binder.
    const catalog::TableDef* tableDef = nullptr;
    std::string sqlAlias;  // the alias the SQLite text gives the item, unique among visible items

    // Filled by the outer-join rewrite: the item joins as LEFT JOIN ... ON (leftJoinOn).
    ExprPtr leftJoinOn;
};

struct QueryBlock {
    Position pos;
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;  // comma-joined, as written
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

// A query expression: one block, or two joined by a set operator. ORDER BY belongs to the
// query expression it closes.
struct Query {
    Position pos;
    int height = 1;                                   // as Expr::height
    std::unique_ptr<QueryBlock> block;                // when not compound
    SetOperator setOperator = SetOperator::UnionAll;  // when compound
    QueryPtr left;
    QueryPtr right;
    std::vector<OrderItem> orderBy;

    // Filled by the binder: the result columns, Oracle names and types, and for each whether it
    // can never be NULL (see Expr::notNull).
    std::vector<Column> columns;
    std::vector<bool> notNullColumns;
};

struct TableTarget {
    std::vector<Identifier> table;
    std::optional<Identifier> alias;
    const catalog::TableDef* tableDef = nullptr;  // filled by the binder
    std::string sqlAlias;                         // filled by the binder
};

struct Insert {
    Position pos;
    TableTarget target;
    std::vector<Identifier> columns;  // empty: every column in table order (the binder fills them in)
    std::vector<ExprPtr> values;      // VALUES (...)
    QueryPtr query;                   // INSERT ... SELECT
};

struct Update {
    Position pos;
    TableTarget target;
    std::vector<std::pair<Identifier, ExprPtr>> assignments;
    ExprPtr where;
};

struct Delete {
    Position pos;
    TableTarget target;  // DELETE [FROM] t [alias]
    ExprPtr where;
};

struct Call {
    Position pos;
    std::vector<Identifier> name;  // QUIRA.PKG_QUIRA.SET_EMPRESA
    std::vector<ExprPtr> args;     // none when written without parentheses

    const catalog::RoutineDef* routine = nullptr;  // filled by the binder: the procedure called
};

struct Block {
    Position pos;
    std::vector<Call> calls;  // BEGIN call; call; ... END;
};

struct SetRole {
    Position pos;
    Identifier role;
    Identifier password;  // as written; quoted or not, compared exactly
};

using Statement = std::variant<QueryPtr, Insert, Update, Delete, Block, SetRole>;

}  // namespace plantdb::dialect::ast
