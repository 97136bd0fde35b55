/*
 * Turns the tokens of one statement into its syntax tree by recursive descent. The first token
 * picks the branch: a query, an INSERT, UPDATE or DELETE, a block of procedure calls, or SET ROLE.
 * Each branch reads left to right through one shared token index and builds nodes that own their
 * parts. Conditions and values go down a single ladder of expression methods, from OR at the
 * loosest to literals and names, which calls back into the query methods for nested queries. Nodes
 * with parts are measured as soon as those parts are in place, so a tree that grows too deep is
 * refused during parsing. The first syntax error or refused construct is thrown as a DatabaseError
 * with a code and a position, and no partial tree comes back.
 */
#include "plantdb/dialect/parser/Parser.h"

#include <algorithm>
#include <array>
#include <optional>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/Limits.h"
#include "plantdb/dialect/parser/Tokenizer.h"

namespace plantdb::dialect {
namespace {

using namespace ast;

// Oracle's reserved words, sorted: they cannot be unquoted names or aliases.
constexpr auto kReservedWords = std::to_array<std::string_view>(
    {"ACCESS",     "ADD",        "ALL",        "ALTER",   "AND",        "ANY",        "AS",        "ASC",
     "AUDIT",      "BETWEEN",    "BY",         "CHAR",    "CHECK",      "CLUSTER",    "COLUMN",    "COMMENT",
     "COMPRESS",   "CONNECT",    "CREATE",     "CURRENT", "DATE",       "DECIMAL",    "DEFAULT",   "DELETE",
     "DESC",       "DISTINCT",   "DROP",       "ELSE",    "EXCLUSIVE",  "EXISTS",     "FILE",      "FLOAT",
     "FOR",        "FROM",       "GRANT",      "GROUP",   "HAVING",     "IDENTIFIED", "IMMEDIATE", "IN",
     "INCREMENT",  "INDEX",      "INITIAL",    "INSERT",  "INTEGER",    "INTERSECT",  "INTO",      "IS",
     "LEVEL",      "LIKE",       "LOCK",       "LONG",    "MAXEXTENTS", "MINUS",      "MLSLABEL",  "MODE",
     "MODIFY",     "NOAUDIT",    "NOCOMPRESS", "NOT",     "NOWAIT",     "NULL",       "NUMBER",    "OF",
     "OFFLINE",    "ON",         "ONLINE",     "OPTION",  "OR",         "ORDER",      "PCTFREE",   "PRIOR",
     "PRIVILEGES", "PUBLIC",     "RAW",        "RENAME",  "RESOURCE",   "REVOKE",     "ROW",       "ROWID",
     "ROWNUM",     "ROWS",       "SELECT",     "SESSION", "SET",        "SHARE",      "SIZE",      "SMALLINT",
     "START",      "SUCCESSFUL", "SYNONYM",    "SYSDATE", "TABLE",      "THEN",       "TO",        "TRIGGER",
     "UID",        "UNION",      "UNIQUE",     "UPDATE",  "USER",       "VALIDATE",   "VALUES",    "VARCHAR",
     "VARCHAR2",   "VIEW",       "WHENEVER",   "WHERE",   "WITH"});
// isReserved searches by halves, so a word added out of order could make other words go unfound;
// this turns that slip into a build error.
static_assert(std::ranges::is_sorted(kReservedWords));

// Expects the upper-case form of the word, since the list holds nothing else and the comparison is
// exact.
bool isReserved(std::string_view upper) {
    return std::ranges::binary_search(kReservedWords, upper);
}

// Reserved, yet values: Oracle's pseudo-columns.
bool isPseudoColumn(std::string_view upper) {
    // These words stay in the reserved list so that isName refuses them as aliases; wordPrimary
    // and dottedName let them through as values by asking here.
    return upper == "SYSDATE" || upper == "USER" || upper == "ROWID" || upper == "ROWNUM" || upper == "LEVEL";
}

// Statements Oracle has and this dialect does not run.
constexpr auto kOtherStatements = std::to_array<std::string_view>({
    "ALTER",   "ANALYZE", "AUDIT",   "CALL",      "COMMENT",  "COMMIT",    "CREATE",
    "DECLARE", "DROP",    "EXPLAIN", "FLASHBACK", "GRANT",    "LOCK",      "MERGE",
    "NOAUDIT", "PURGE",   "RENAME",  "REVOKE",    "ROLLBACK", "SAVEPOINT", "TRUNCATE",
});

// Words that open a PL/SQL construct other than a procedure call.
constexpr auto kBlockConstructs = std::to_array<std::string_view>({
    "BEGIN", "CASE",   "CLOSE",  "COMMIT", "DECLARE",  "DELETE",    "EXCEPTION", "EXECUTE", "EXIT",
    "FETCH", "FOR",    "FORALL", "GOTO",   "IF",       "INSERT",    "LOOP",      "MERGE",   "NULL",
    "OPEN",  "PRAGMA", "RAISE",  "RETURN", "ROLLBACK", "SAVEPOINT", "SELECT",    "UPDATE",  "WHILE",
});

// Searches from front to back, so the two lists above need no sorting, unlike kReservedWords.
template <std::size_t N>
bool contains(const std::array<std::string_view, N>& words, std::string_view word) {
    return std::ranges::find(words, word) != words.end();
}

// Bounds the parser's own recursion, whereas kMaxDepth bounds the finished tree. In a select item
// of a plain query, the query takes level 1 and the expression level 2, so 198 nested parentheses
// reach 200 and the 199th is refused. A chain such as 1 + 1 + 1 is read by a loop and uses no
// further levels here, though each operator adds one to the tree's height.
constexpr int kMaxNesting = 200;
// In bytes, not characters; near() shortens longer tokens to this.
constexpr std::size_t kMaxQuotedToken = 40;

// Serves a single statement: index_ only moves forward, and inBlock_ and secret_ are never cleared
// once set. References to tokens stay valid across advance(), because tokens_ is not changed after
// construction; many methods below rely on that.
class Parser {
public:
    // The tokens must come from this same text, as their begin and end are used as offsets into
    // it. The list must not be empty, since peek() subtracts one from its size.
    Parser(std::string_view text, std::vector<Token> tokens) : text_(text), tokens_(std::move(tokens)) {}

    // Only the query branch calls finishSql() here; the data changes and SET ROLE call it
    // themselves, and a block checks its own ending because it closes with a semicolon.
    Statement statement() {
        const Token& first = peek();
        if (first.isWord("SELECT") || first.isSymbol("(")) {
            QueryPtr q = query(true);
            finishSql();
            return q;
        }
        if (first.isWord("INSERT")) {
            return insert();
        }
        if (first.isWord("UPDATE")) {
            return update();
        }
        if (first.isWord("DELETE")) {
            return remove();
        }
        if (first.isWord("BEGIN")) {
            return block();
        }
        if (first.isWord("SET")) {
            return setRole();
        }
        // A WITH inside a nested query is refused again in queryTerm(), which this branch never
        // reaches.
        if (first.isWord("WITH")) {
            unimplemented(first, "WITH (subquery factoring)");
        }
        // Tested after the statements that are handled, so that a known but unsupported statement
        // gets ORA-03001 and only an unknown opening gets ORA-00900.
        if (first.kind == TokenKind::Word && contains(kOtherStatements, first.upper)) {
            unimplemented(first, first.upper + " statement");
        }
        fail(first, "ORA-00900", "invalid SQL statement");
    }

private:
    // ---- Token access -------------------------------------------------------------------

    const Token& peek(std::size_t ahead = 0) const {
        // Looking past the end yields the last token again, so callers can look several tokens
        // ahead without checking bounds.
        return tokens_[std::min(index_ + ahead, tokens_.size() - 1)];
    }
    const Token& advance() {
        const Token& token = peek();
        // Stays on the last token instead of stepping off it, which keeps index_ valid for every
        // later peek(). The token returned is the one that was current before the move.
        if (index_ < tokens_.size() - 1) {
            ++index_;
        }
        return token;
    }
    // Consumes the word only on a match, so a false result leaves the position untouched and the
    // caller can try another alternative.
    bool acceptWord(std::string_view keyword) {
        if (peek().isWord(keyword)) {
            advance();
            return true;
        }
        return false;
    }
    bool acceptSymbol(std::string_view symbol) {
        if (peek().isSymbol(symbol)) {
            advance();
            return true;
        }
        return false;
    }
    void expectWord(std::string_view keyword, const char* code, const char* message) {
        if (!acceptWord(keyword)) {
            fail(peek(), code, message);
        }
    }
    void expectSymbol(std::string_view symbol, const char* code, const char* message) {
        if (!acceptSymbol(symbol)) {
            fail(peek(), code, message);
        }
    }
    void expectClosingParenthesis() { expectSymbol(")", "ORA-00907", "missing right parenthesis"); }

    // A name may be an unquoted word that is not reserved, or any quoted identifier.
    static bool isName(const Token& token) {
        return token.kind == TokenKind::QuotedIdentifier ||
               (token.kind == TokenKind::Word && !isReserved(token.upper));
    }
    // Keeps whether the name was quoted, as the text alone no longer tells.
    static Identifier identifier(const Token& token) {
        return Identifier{token.text, token.kind == TokenKind::QuotedIdentifier, token.pos};
    }

    // ---- Errors ---------------------------------------------------------------------------

    // How a message names the token found; nothing at all inside SET ROLE, where it may be the password.
    std::string near(const Token& token) const {
        // Checked before anything else, so that even the end-of-text wording is left out while
        // secret_ is set.
        if (secret_) {
            return "";
        }
        if (token.kind == TokenKind::End) {
            return " at end of text";
        }
        std::string_view written = text_.substr(token.begin, token.end - token.begin);
        if (written.size() > kMaxQuotedToken) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to
            // where that character starts. With a two-byte character in bytes 39 and 40, byte 40
            // is a continuation, the cut becomes 39 and the whole character is dropped. Reading
            // written[40] is in range because the size is above 40.
            std::size_t cut = kMaxQuotedToken;
            while (cut > 0 && (static_cast<unsigned char>(written[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            return " near \"" + std::string(written.substr(0, cut)) + "...\"";
        }
        return " near \"" + std::string(written) + "\"";
    }

    // A ';' ends a statement only in a block: the call interface takes one SQL statement
    // without it, so elsewhere it is Oracle's "invalid character".
    [[noreturn]] void fail(const Token& at, const char* code, const std::string& message) const {
        // Comes before the caller's code and message, so a stray semicolon is reported the same
        // way whatever was expected at that place.
        if (at.isSymbol(";") && !inBlock_) {
            throw DatabaseError("ORA-00911", "invalid character", at.pos.line, at.pos.column);
        }
        throw DatabaseError(code, message + near(at), at.pos.line, at.pos.column);
    }
    // A reserved word where a name must stand; Oracle's message already names it.
    [[noreturn]] static void invalidIdentifier(const Token& word) {
        throw DatabaseError("ORA-00904", "\"" + word.upper + "\": invalid identifier", word.pos.line,
                            word.pos.column);
    }
    // Prints the construct exactly as given and does not consult secret_, so callers inside SET
    // ROLE must pass only words that stand before the password.
    [[noreturn]] static void unimplemented(const Token& at, const std::string& construct) {
        throw DatabaseError("ORA-03001", "unimplemented feature: " + construct, at.pos.line, at.pos.column);
    }
    [[noreturn]] void failInBlock(const Token& at, const std::string& expected) const {
        // Words are shown in upper case and other tokens as written; the end of the text has no
        // characters to show, so it gets a name of its own.
        const std::string symbol = at.kind == TokenKind::End ? "end-of-file"
                                   : at.kind == TokenKind::Word
                                       ? at.upper
                                       : std::string(text_.substr(at.begin, at.end - at.begin));
        throw DatabaseError("ORA-06550",
                            "PLS-00103: Encountered the symbol \"" + symbol +
                                "\" when expecting one of the following: " + expected,
                            at.pos.line, at.pos.column);
    }

    // Hostile or mutated texts must not exhaust the stack.
    struct NestingGuard {
        // Held by the methods through which recursion can repeat: query, expression, NOT and the
        // unary signs. A new method that can call itself without passing through one of these
        // needs a guard too.
        NestingGuard(Parser& parser, const Token& at) : parser_(parser) {
            if (++parser_.nesting_ > kMaxNesting) {
                unimplemented(at, "nesting deeper than " + std::to_string(kMaxNesting) + " levels");
            }
        }
        // Gives the level back on leaving the scope, so siblings do not add up: in (a) + (b) both
        // parentheses reach the same level.
        ~NestingGuard() { --parser_.nesting_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
        Parser& parser_;
    };

    // Every later pass (binding, rewriting, printing) recurses once per level of the tree, and a
    // chain of operators or set operators builds one level per operator: each node is measured
    // once its parts are complete, and a tree deeper than kMaxDepth is refused where it gets so.
    static void checkHeight(int height, Position at) {
        // A height of exactly kMaxDepth is still accepted.
        if (height > kMaxDepth) {
            throw DatabaseError(
                "ORA-03001",
                "unimplemented feature: nesting deeper than " + std::to_string(kMaxDepth) + " levels",
                at.line, at.column);
        }
    }

    // The tallest of the list, or 0 when it is empty, so an absent clause does not raise its
    // parent.
    static int heightOf(const std::vector<ExprPtr>& exprs) {
        int height = 0;
        for (const auto& expr : exprs) {
            height = std::max(height, expr->height);
        }
        return height;
    }
    static int heightOf(const std::vector<OrderItem>& items) {
        int height = 0;
        for (const auto& item : items) {
            height = std::max(height, item.expr->height);
        }
        return height;
    }
    // A null pointer stands for an omitted part, such as WHERE, ELSE or the expression of a star
    // item, and counts as 0.
    static int heightOf(const ExprPtr& expr) { return expr ? expr->height : 0; }

    // Sets the node's height to one more than its tallest part and hands it back. It must run
    // after all parts are attached, because a part added later would go uncounted. In a + b + c
    // the inner sum is one above its operands and the outer sum two above them, so a long chain is
    // refused at the operator that passes the limit.
    static ExprPtr measured(ExprPtr expr) {
        int below = std::max(heightOf(expr->args), heightOf(expr->caseOperand));
        if (expr->query) {
            below = std::max(below, expr->query->height);
        }
        if (expr->over) {
            below = std::max({below, heightOf(expr->over->partitionBy), heightOf(expr->over->orderBy)});
        }
        for (const auto& [condition, result] : expr->whens) {
            below = std::max({below, condition->height, result->height});
        }
        below = std::max(below, heightOf(expr->caseElse));
        expr->height = below + 1;
        checkHeight(expr->height, expr->pos);
        return expr;
    }

    // The counterpart of measured() for queries. A query either has a block or joins a left and a
    // right query, so exactly one of the two branches applies. The height is computed afresh each
    // time, which lets query() call this again once ORDER BY has been added.
    static void measure(Query& query, Position at) {
        int below = heightOf(query.orderBy);
        if (query.block) {
            const QueryBlock& block = *query.block;
            below = std::max({below, heightOf(block.where), heightOf(block.groupBy), heightOf(block.having)});
            for (const auto& item : block.items) {
                below = std::max(below, heightOf(item.expr));
            }
            for (const auto& item : block.from) {
                below = std::max(below, item.subquery ? item.subquery->height : 0);
            }
        } else {
            below = std::max({below, query.left->height, query.right->height});
        }
        query.height = below + 1;
        checkHeight(query.height, at);
    }

    // Every SQL statement must end here, where the text ends; any token left over means that some
    // clause was not understood. For example, in SELECT * FROM t AS x the reserved AS cannot be an
    // alias, stays unread and gives ORA-00933.
    void finishSql() {
        // Named separately so that a locking query is reported as unsupported instead of badly
        // ended.
        if (peek().isWord("FOR") && peek(1).isWord("UPDATE")) {
            unimplemented(peek(), "FOR UPDATE");
        }
        if (peek().kind != TokenKind::End) {
            fail(peek(), "ORA-00933", "SQL command not properly ended");
        }
    }

    // ---- Queries --------------------------------------------------------------------------

    // A query expression, closed by its ORDER BY where one may stand (not inside a set operand).
    QueryPtr query(bool orderByAllowed) {
        // Set operators all bind equally and group to the left: a UNION b MINUS c becomes (a UNION
        // b) MINUS c. Each turn of the loop wraps what has been read so far as the left side of a
        // new node, so a chain grows in height and not in recursion.
        NestingGuard guard(*this, peek());
        QueryPtr result = queryTerm();
        for (;;) {
            const Token& op = peek();
            SetOperator setOperator = SetOperator::UnionAll;
            if (op.isWord("UNION")) {
                // UNION alone removes duplicates and UNION ALL keeps them, so the next word has to
                // be seen before the operator is settled.
                setOperator = peek(1).isWord("ALL") ? SetOperator::UnionAll : SetOperator::Union;
            } else if (op.isWord("INTERSECT")) {
                setOperator = SetOperator::Intersect;
            } else if (op.isWord("MINUS")) {
                setOperator = SetOperator::Minus;
            } else {
                break;
            }
            advance();
            // UNION ALL is the one operator of two words; this steps over the ALL.
            if (setOperator == SetOperator::UnionAll) {
                advance();
            }
            auto compound = std::make_unique<Query>();
            // Read before result is moved into the left side below, after which it is null.
            compound->pos = result->pos;
            compound->setOperator = setOperator;
            compound->left = std::move(result);
            compound->right = queryTerm();
            // Reported at the operator, as that is where the statement grows too deep; the
            // compound's own position is its first SELECT.
            measure(*compound, op.pos);
            result = std::move(compound);
        }
        // Belongs to the whole compound, not to its last operand. When the query is only a
        // parenthesised one, result is that inner query itself; its list is still empty then,
        // because queryTerm() reads it with ORDER BY disallowed.
        if (orderByAllowed && peek().isWord("ORDER")) {
            const Position order = advance().pos;
            expectWord("BY", "ORA-00924", "missing BY keyword");
            result->orderBy = orderItems();
            // The height set earlier did not include the sort expressions.
            measure(*result, order);
        }
        return result;
    }

    // One operand of a set operator. The parentheses leave no node behind: (SELECT ...) returns
    // the inner query as it is.
    QueryPtr queryTerm() {
        const Token& start = peek();
        if (acceptSymbol("(")) {
            // An ORDER BY within the parentheses is not consumed, so the check for the closing
            // parenthesis fails on it with ORA-00907.
            QueryPtr inner = query(false);
            expectClosingParenthesis();
            return inner;
        }
        if (start.isWord("WITH")) {
            unimplemented(start, "WITH (subquery factoring)");
        }
        if (!start.isWord("SELECT")) {
            fail(start, "ORA-00928", "missing SELECT keyword");
        }
        auto result = std::make_unique<Query>();
        result->pos = start.pos;
        result->block = queryBlock();
        measure(*result, start.pos);
        return result;
    }

    // "(" followed at once by a query: a sub-query rather than a parenthesised expression.
    bool subqueryAhead() const {
        // Sees through one parenthesis only: in ((SELECT ...)) the outer pair is read as an
        // ordinary parenthesised expression around a scalar sub-query.
        return peek().isSymbol("(") && (peek(1).isWord("SELECT") || peek(1).isWord("WITH"));
    }

    // Must be called with SELECT as the current token, which it consumes unchecked. Clauses are
    // accepted in a fixed order, and one that stands out of place is left unread for the caller to
    // reject.
    std::unique_ptr<QueryBlock> queryBlock() {
        auto block = std::make_unique<QueryBlock>();
        block->pos = advance().pos;
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) {
            block->distinct = true;
        } else {
            acceptWord("ALL");
        }
        // A bare star must be the whole select list: in SELECT *, a the comma stays unread and the
        // FROM check below fails on it.
        if (peek().isSymbol("*")) {
            SelectItem item;
            item.pos = advance().pos;
            item.star = true;
            block->items.push_back(std::move(item));
        } else {
            do {
                block->items.push_back(selectItem());
            } while (acceptSymbol(","));
        }
        expectWord("FROM", "ORA-00923", "FROM keyword not found where expected");
        do {
            block->from.push_back(fromItem());
        } while (acceptSymbol(","));
        if (acceptWord("WHERE")) {
            block->where = expression();
        }
        // Asked here and again after HAVING, because these clauses may stand on either side of the
        // grouping.
        refuseHierarchicalQuery();
        if (acceptWord("GROUP")) {
            expectWord("BY", "ORA-00924", "missing BY keyword");
            block->groupBy = expressionList();
        }
        // Independent of GROUP BY, so HAVING alone is accepted.
        if (acceptWord("HAVING")) {
            block->having = expression();
        }
        refuseHierarchicalQuery();
        return block;
    }

    // CONNECT and START are reserved, so neither can have been swallowed as a table alias before
    // this looks for them.
    void refuseHierarchicalQuery() const {
        if (peek().isWord("CONNECT")) {
            unimplemented(peek(), "CONNECT BY");
        }
        if (peek().isWord("START")) {
            unimplemented(peek(), "START WITH");
        }
    }

    // ident . ident ... . *
    bool qualifiedStarAhead() const {
        // Looks ahead without consuming, two tokens per name. For s.t.* it checks s and its dot,
        // then t and its dot, and finds the star at the fifth token. For a.b * 2 it stops at b,
        // which has no dot after it, so the star stays a multiplication.
        std::size_t ahead = 0;
        while (isName(peek(ahead)) && peek(ahead + 1).isSymbol(".")) {
            if (peek(ahead + 2).isSymbol("*")) {
                return true;
            }
            ahead += 2;
        }
        return false;
    }

    // Yields either a qualified star or an expression. An expression without an alias also gets
    // the name its result column will carry.
    SelectItem selectItem() {
        SelectItem item;
        item.pos = peek().pos;
        if (qualifiedStarAhead()) {
            item.star = true;
            // Each turn takes one name and the dot after it; qualifiedStarAhead() has already
            // checked that shape, so nothing is tested again.
            while (!peek().isSymbol("*")) {
                item.qualifier.push_back(identifier(advance()));
                advance();
            }
            advance();
            return item;
        }
        // Marks the expression's token range, closed before any alias is read so that the alias
        // cannot become part of the written name.
        const std::size_t first = index_;
        item.expr = expression();
        const std::size_t last = index_;
        if (acceptWord("AS")) {
            item.alias = aliasAfterAs();
        } else if (isName(peek())) {
            item.alias = identifier(advance());
        }
        if (!item.alias) {
            item.expressionName = writtenName(first, last);
        }
        return item;
    }

    // After AS a name is compulsory, whereas without AS a token that is no name just means there
    // is no alias.
    Identifier aliasAfterAs() {
        const Token& token = peek();
        if (isName(token)) {
            return identifier(advance());
        }
        if (token.kind == TokenKind::Word) {
            invalidIdentifier(token);
        }
        fail(token, "ORA-00923", "FROM keyword not found where expected");
    }

    // Oracle's name of an unaliased expression: its tokens run together, upper case except
    // string literals and quoted names, which keep their quotes and exact text.
    std::string writtenName(std::size_t first, std::size_t last) const {
        // Blanks and comments between tokens vanish because only the tokens are joined: nvl(a, 'x
        // y') gives NVL(A,'x y').
        std::string name;
        for (std::size_t i = first; i < last; ++i) {
            const Token& token = tokens_[i];
            const std::string_view written = text_.substr(token.begin, token.end - token.begin);
            const bool exact = token.kind == TokenKind::String || token.kind == TokenKind::QuotedIdentifier;
            name += exact ? std::string(written) : upperAscii(written);
        }
        return name;
    }

    // A table name or a parenthesised query, each with an optional alias. An inline view may carry
    // its own ORDER BY.
    FromItem fromItem() {
        FromItem item;
        const Token& start = peek();
        item.pos = start.pos;
        if (acceptSymbol("(")) {
            item.subquery = query(true);
            expectClosingParenthesis();
        } else {
            item.table = tableName();
        }
        // Must come before the alias test: JOIN, LEFT, PIVOT and the like are not reserved, so in
        // FROM a JOIN b the word JOIN would be taken as an alias of a.
        refuseJoinOrPivot();
        if (isName(peek())) {
            item.alias = identifier(advance());
            // The same words may follow the alias, as in FROM a x JOIN b.
            refuseJoinOrPivot();
        }
        return item;
    }

    // Takes one name or two joined by a dot; a second dot stays unread and fails in the caller.
    std::vector<Identifier> tableName() {
        if (!isName(peek())) {
            fail(peek(), "ORA-00903", "invalid table name");
        }
        std::vector<Identifier> name{identifier(advance())};
        if (peek().isSymbol(".")) {
            advance();
            if (!isName(peek())) {
                fail(peek(), "ORA-00903", "invalid table name");
            }
            name.push_back(identifier(advance()));
        }
        return name;
    }

    // Words that would otherwise be taken for a table alias.
    void refuseJoinOrPivot() const {
        const Token& word = peek();
        const Token& next = peek(1);
        // INNER, CROSS, LEFT, RIGHT, FULL and OUTER count as join syntax only with one of these
        // next, so FROM t left still gives the table the alias left. JOIN and NATURAL are refused
        // whatever follows.
        const bool joinFollows = next.isWord("JOIN") || next.isWord("OUTER") || next.isWord("APPLY");
        if (word.isWord("JOIN") || word.isWord("NATURAL") ||
            ((word.isWord("INNER") || word.isWord("CROSS") || word.isWord("LEFT") || word.isWord("RIGHT") ||
              word.isWord("FULL") || word.isWord("OUTER")) &&
             joinFollows)) {
            unimplemented(word, "ANSI JOIN syntax");
        }
        // The next token decides here too, leaving pivot usable as an alias.
        if ((word.isWord("PIVOT") || word.isWord("UNPIVOT")) && (next.isSymbol("(") || next.isWord("XML"))) {
            unimplemented(word, word.upper);
        }
    }

    // Shared by the ORDER BY of a query and that of a window. Without NULLS the item's nullsFirst
    // is left as OrderItem sets it up, so an unstated choice is not overwritten.
    std::vector<OrderItem> orderItems() {
        std::vector<OrderItem> items;
        do {
            OrderItem item;
            item.expr = expression();
            if (acceptWord("DESC")) {
                item.descending = true;
            } else {
                acceptWord("ASC");
            }
            if (acceptWord("NULLS")) {
                if (acceptWord("FIRST")) {
                    item.nullsFirst = true;
                } else if (acceptWord("LAST")) {
                    item.nullsFirst = false;
                } else {
                    fail(peek(), "ORA-00905", "missing keyword");
                }
            }
            items.push_back(std::move(item));
        } while (acceptSymbol(","));
        return items;
    }

    // ---- Expressions ----------------------------------------------------------------------

    static ExprPtr makeExpr(ExprKind kind, Position pos, std::string text = {}) {
        // Leaves the height at its initial value, which is right for literals and names only; a
        // node that gets parts must go through measured() afterwards.
        auto expr = std::make_unique<Expr>();
        expr->kind = kind;
        expr->pos = pos;
        expr->text = std::move(text);
        return expr;
    }
    // Takes ownership of both operands and places the node at the operator, so errors about it
    // point there and not at the left operand.
    static ExprPtr binary(const Token& op, BinaryOp binaryOp, ExprPtr left, ExprPtr right) {
        ExprPtr expr = makeExpr(ExprKind::Binary, op.pos);
        expr->binaryOp = binaryOp;
        expr->args.push_back(std::move(left));
        expr->args.push_back(std::move(right));
        return measured(std::move(expr));
    }

    // Needs at least one expression; callers that allow an empty list test for the closing
    // parenthesis first.
    std::vector<ExprPtr> expressionList() {
        std::vector<ExprPtr> list;
        do {
            list.push_back(expression());
        } while (acceptSymbol(","));
        return list;
    }

    // Top of the precedence ladder: OR, AND, NOT, comparisons, then + - and ||, then * and /, then
    // signs, then primaries. Each level reads its operands one level down, so a OR b AND c becomes
    // a OR (b AND c). Conditions and values share the ladder, so the parser itself does not refuse
    // a condition where a value belongs.
    ExprPtr expression() {
        NestingGuard guard(*this, peek());
        ExprPtr left = conjunction();
        while (peek().isWord("OR")) {
            const Token& op = advance();
            // The order in which the arguments are evaluated does not matter, as conjunction()
            // never looks at left.
            left = binary(op, BinaryOp::Or, std::move(left), conjunction());
        }
        return left;
    }

    ExprPtr conjunction() {
        ExprPtr left = negation();
        while (peek().isWord("AND")) {
            const Token& op = advance();
            left = binary(op, BinaryOp::And, std::move(left), negation());
        }
        return left;
    }

    // NOT applies to a whole comparison: NOT a = b is NOT (a = b). It calls itself for repeated
    // NOTs and therefore takes its own nesting level.
    ExprPtr negation() {
        if (!peek().isWord("NOT")) {
            return comparison();
        }
        NestingGuard guard(*this, peek());
        const Token& op = advance();
        // NOT EXISTS becomes a flag on the predicate instead of a wrapping node, so it adds no
        // height and the measurement already made stays right.
        if (peek().isWord("EXISTS")) {
            ExprPtr exists = existsPredicate();
            exists->negated = true;
            return exists;
        }
        ExprPtr expr = makeExpr(ExprKind::Unary, op.pos);
        expr->unaryOp = UnaryOp::Not;
        expr->args.push_back(negation());
        return measured(std::move(expr));
    }

    // Returns nothing for arithmetic and concatenation symbols, which additive() and
    // multiplicative() handle. The two spellings tested by hand are alternatives for not-equal.
    static std::optional<BinaryOp> comparisonOperator(const Token& token) {
        // The kind is tested first because a token that is not a symbol is no operator, whatever
        // its text.
        if (token.kind != TokenKind::Symbol) {
            return std::nullopt;
        }
        if (token.text == "!=" || token.text == "^=") {
            return BinaryOp::NotEqual;
        }
        const std::optional<BinaryOp> op = binaryOperator(token.text);
        if (!op || !isComparison(*op)) {
            return std::nullopt;
        }
        return op;
    }

    // Reads at most one comparison, so they do not chain: in a = b = c the second = stays unread
    // and the caller fails on it. Operands are additive expressions, which means a condition used
    // as an operand needs parentheses.
    ExprPtr comparison() {
        ExprPtr left = additive();
        const Token& op = peek();
        if (const std::optional<BinaryOp> comparisonOp = comparisonOperator(op)) {
            advance();
            // SOME is not reserved, so the parenthesis is required before refusing; a column named
            // some can still be compared with.
            if ((peek().isWord("ANY") || peek().isWord("ALL") || peek().isWord("SOME")) &&
                peek(1).isSymbol("(")) {
                unimplemented(peek(), peek().upper + " comparison");
            }
            return binary(op, *comparisonOp, std::move(left), additive());
        }
        if (op.isWord("IS")) {
            advance();
            ExprPtr expr = makeExpr(ExprKind::IsNull, op.pos);
            expr->negated = acceptWord("NOT");
            expectWord("NULL", "ORA-00908", "missing NULL keyword");
            expr->args.push_back(std::move(left));
            return measured(std::move(expr));
        }
        // NOT is consumed only when one of these three words follows, so the fall-through at the
        // end, which returns left alone, never loses a NOT. In the negated forms op is the NOT
        // token, and the node's position is taken from it.
        const bool negated =
            op.isWord("NOT") && (peek(1).isWord("LIKE") || peek(1).isWord("BETWEEN") || peek(1).isWord("IN"));
        if (negated) {
            advance();
        }
        ExprPtr expr;
        if (acceptWord("LIKE")) {
            expr = makeExpr(ExprKind::Like, op.pos);
            expr->args.push_back(std::move(left));
            expr->args.push_back(additive());
            if (acceptWord("ESCAPE")) {
                expr->args.push_back(additive());
            }
        } else if (acceptWord("BETWEEN")) {
            expr = makeExpr(ExprKind::Between, op.pos);
            expr->args.push_back(std::move(left));
            // The bounds stop short of AND, which lets the AND that separates them be told from a
            // logical one: a BETWEEN 1 AND 2 AND b = 3 reads as (a BETWEEN 1 AND 2) AND (b = 3).
            expr->args.push_back(additive());
            expectWord("AND", "ORA-00905", "missing keyword");
            expr->args.push_back(additive());
        } else if (acceptWord("IN")) {
            expr = inPredicate(op, std::move(left));
        } else {
            return left;
        }
        expr->negated = negated;
        return measured(std::move(expr));
    }

    // Called with IN already consumed. The tested value is the first argument in both forms; list
    // items follow it, while a sub-query goes into the query field. The node is returned
    // unmeasured because comparison() measures it.
    ExprPtr inPredicate(const Token& op, ExprPtr value) {
        if (subqueryAhead()) {
            ExprPtr expr = makeExpr(ExprKind::InQuery, op.pos);
            expr->args.push_back(std::move(value));
            expr->query = parenthesisedQuery();
            return expr;
        }
        expectSymbol("(", "ORA-00906", "missing left parenthesis");
        ExprPtr expr = makeExpr(ExprKind::InList, op.pos);
        expr->args.push_back(std::move(value));
        for (ExprPtr& item : expressionList()) {
            expr->args.push_back(std::move(item));
        }
        expectClosingParenthesis();
        return expr;
    }

    // For sub-queries inside expressions; ORDER BY is allowed within them.
    QueryPtr parenthesisedQuery() {
        expectSymbol("(", "ORA-00906", "missing left parenthesis");
        QueryPtr inner = query(true);
        expectClosingParenthesis();
        return inner;
    }

    // The three operators bind equally and group to the left: 1 - 2 - 3 is (1 - 2) - 3, and a || b
    // + c is (a || b) + c.
    ExprPtr additive() {
        ExprPtr left = multiplicative();
        while (peek().isSymbol("+") || peek().isSymbol("-") || peek().isSymbol("||")) {
            const Token& op = advance();
            // Dereferenced without a test, so each symbol in the loop's condition must be one that
            // binaryOperator() knows.
            left = binary(op, *binaryOperator(op.text), std::move(left), multiplicative());
        }
        return left;
    }

    // Its operands are unary(), so 2 * -3 needs no parentheses.
    ExprPtr multiplicative() {
        ExprPtr left = unary();
        while (peek().isSymbol("*") || peek().isSymbol("/")) {
            const Token& op = advance();
            left = binary(op, *binaryOperator(op.text), std::move(left), unary());
        }
        return left;
    }

    // A sign binds tighter than multiplication: -a * b is (-a) * b. Signs can follow one another,
    // each taking a nesting level.
    ExprPtr unary() {
        if (!peek().isSymbol("+") && !peek().isSymbol("-")) {
            return primary();
        }
        NestingGuard guard(*this, peek());
        const Token& op = advance();
        ExprPtr expr = makeExpr(ExprKind::Unary, op.pos);
        expr->unaryOp = op.isSymbol("-") ? UnaryOp::Minus : UnaryOp::Plus;
        expr->args.push_back(unary());
        return measured(std::move(expr));
    }

    // Literals and parameters become leaves holding a copy of the token's text. The reference to
    // the token still names the same one after advance(), so the order of the arguments is
    // harmless.
    ExprPtr primary() {
        const Token& token = peek();
        switch (token.kind) {
            case TokenKind::Number:
                return makeExpr(ExprKind::NumberLiteral, advance().pos, token.text);
            case TokenKind::String:
                return makeExpr(ExprKind::StringLiteral, advance().pos, token.text);
            case TokenKind::Parameter:
                return makeExpr(ExprKind::Parameter, advance().pos, token.text);
            case TokenKind::QuotedIdentifier:
                return nameOrCall();
            case TokenKind::Word:
                return wordPrimary();
            case TokenKind::Symbol:
                if (token.isSymbol("(")) {
                    return parenthesised();
                }
                break;
            case TokenKind::End:
                break;
        }
        fail(token, "ORA-00936", "missing expression");
    }

    // NULL and EXISTS are reserved, so they have to be recognised before the reserved-word test
    // refuses them. CASE is not reserved and would otherwise be read as a column name.
    ExprPtr wordPrimary() {
        const Token& token = peek();
        if (token.isWord("NULL")) {
            return makeExpr(ExprKind::NullLiteral, advance().pos);
        }
        if (token.isWord("CASE")) {
            return caseExpression();
        }
        if (token.isWord("EXISTS")) {
            return existsPredicate();
        }
        if (isReserved(token.upper) && !isPseudoColumn(token.upper)) {
            fail(token, "ORA-00936", "missing expression");
        }
        return nameOrCall();
    }

    // The current token must be EXISTS. The negated flag is left for negation() to set.
    ExprPtr existsPredicate() {
        ExprPtr expr = makeExpr(ExprKind::Exists, advance().pos);
        expr->query = parenthesisedQuery();
        return measured(std::move(expr));
    }

    // A directly parenthesised query becomes a ScalarQuery with no Paren around it. For other
    // contents the Paren node is kept, so later passes can still see the written grouping, and it
    // adds one level of height.
    ExprPtr parenthesised() {
        const Token& open = peek();
        if (subqueryAhead()) {
            ExprPtr expr = makeExpr(ExprKind::ScalarQuery, open.pos);
            expr->query = parenthesisedQuery();
            return measured(std::move(expr));
        }
        advance();
        ExprPtr expr = makeExpr(ExprKind::Paren, open.pos);
        expr->args.push_back(expression());
        expectClosingParenthesis();
        return measured(std::move(expr));
    }

    // A plus sign alone in parentheses is never a valid argument list, so the three tokens are
    // unambiguous.
    bool outerJoinMarkAhead() const {
        return peek().isSymbol("(") && peek(1).isSymbol("+") && peek(2).isSymbol(")");
    }

    // A dotted chain: column, alias.column, schema.table.column, routine, package routine.
    std::vector<Identifier> dottedName() {
        // The first token is taken unchecked; callers have made sure that it may begin a name.
        std::vector<Identifier> name{identifier(advance())};
        while (peek().isSymbol(".")) {
            advance();
            const Token& part = peek();
            // Pseudo-columns are reserved and so fail isName(), yet they may follow a dot, as in
            // t.ROWID.
            if (!isName(part) && !(part.kind == TokenKind::Word && isPseudoColumn(part.upper))) {
                fail(part, "ORA-01747", "invalid user.table.column, table.column, or column name");
            }
            name.push_back(identifier(advance()));
        }
        return name;
    }

    // Without parentheses the result is a Name, pseudo-columns included; whether it is a column or
    // a routine called without arguments is not decided here.
    ExprPtr nameOrCall() {
        const Position pos = peek().pos;
        std::vector<Identifier> name = dottedName();
        // Has to precede the test for a call, since the mark also opens with a parenthesis and
        // would be read as an argument list with a missing operand.
        if (outerJoinMarkAhead()) {
            advance();
            advance();
            advance();
            ExprPtr expr = makeExpr(ExprKind::Name, pos);
            expr->name = std::move(name);
            expr->outerJoin = true;
            return expr;
        }
        if (!peek().isSymbol("(")) {
            ExprPtr expr = makeExpr(ExprKind::Name, pos);
            expr->name = std::move(name);
            return expr;
        }
        ExprPtr call = makeExpr(ExprKind::Function, pos);
        call->name = std::move(name);
        functionArguments(*call);
        analyticClause(*call);
        return measured(std::move(call));
    }

    // The opening parenthesis is the current token. An empty pair returns at once, leaving the
    // arguments empty.
    void functionArguments(Expr& call) {
        advance();
        if (acceptSymbol(")")) {
            return;
        }
        // A star is an argument of an unqualified COUNT alone; in other calls it reaches
        // expressionList() and fails as a missing expression. COUNT(*) sets the flag and keeps the
        // arguments empty, which tells it from COUNT(a).
        const bool isCount = call.name.size() == 1 && call.name[0].normalized() == "COUNT";
        if (isCount && acceptSymbol("*")) {
            call.star = true;
        } else {
            if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) {
                call.distinct = true;
            } else {
                acceptWord("ALL");
            }
            call.args = expressionList();
        }
        expectClosingParenthesis();
    }

    // KEEP, WITHIN and OVER are not reserved, so each is recognised only together with the token
    // after it. In SELECT SUM(a) over FROM t the word is left alone and becomes the item's alias.
    void analyticClause(Expr& call) {
        const Token& word = peek();
        if (word.isWord("KEEP") && peek(1).isSymbol("(")) {
            unimplemented(word, "KEEP");
        }
        if (word.isWord("WITHIN") && peek(1).isWord("GROUP")) {
            unimplemented(word, "WITHIN GROUP");
        }
        if (!word.isWord("OVER") || !peek(1).isSymbol("(")) {
            return;
        }
        advance();
        advance();
        // Created even for OVER (), so the pointer being set is what marks the call as analytic,
        // not the presence of clauses.
        call.over = std::make_unique<WindowSpec>();
        if (acceptWord("PARTITION")) {
            expectWord("BY", "ORA-00924", "missing BY keyword");
            call.over->partitionBy = expressionList();
        }
        if (acceptWord("ORDER")) {
            expectWord("BY", "ORA-00924", "missing BY keyword");
            call.over->orderBy = orderItems();
        }
        if (peek().isWord("ROWS") || peek().isWord("RANGE")) {
            unimplemented(peek(), "window frames (" + peek().upper + ")");
        }
        expectClosingParenthesis();
    }

    // WHEN and END are not reserved, but a primary takes no alias, so an operand or result stops
    // in front of them. The operand stays null in the form that starts directly with WHEN, and
    // caseElse stays null without ELSE.
    ExprPtr caseExpression() {
        ExprPtr expr = makeExpr(ExprKind::Case, advance().pos);
        // Needed before trying an operand, because WHEN would itself pass as a column name.
        if (!peek().isWord("WHEN")) {
            expr->caseOperand = expression();
        }
        if (!peek().isWord("WHEN")) {
            fail(peek(), "ORA-00905", "missing keyword");
        }
        while (acceptWord("WHEN")) {
            ExprPtr condition = expression();
            expectWord("THEN", "ORA-00905", "missing keyword");
            expr->whens.emplace_back(std::move(condition), expression());
        }
        if (acceptWord("ELSE")) {
            expr->caseElse = expression();
        }
        expectWord("END", "ORA-00905", "missing keyword");
        return measured(std::move(expr));
    }

    // ---- Data changes ---------------------------------------------------------------------

    TableTarget tableTarget() {
        TableTarget target;
        target.table = tableName();
        // RETURNING is not reserved, so it would be taken for the table's alias if this came after
        // the alias test.
        refuseReturning();
        if (isName(peek())) {
            target.alias = identifier(advance());
        }
        return target;
    }

    // Called again at the end of each data change, where the clause may follow the values, the
    // assignments or the WHERE.
    void refuseReturning() const {
        if (peek().isWord("RETURNING") || peek().isWord("RETURN")) {
            unimplemented(peek(), "RETURNING");
        }
    }

    // Fills either values or query, never both, and leaves columns empty when no list was written.
    // The numbers of columns and values are not compared here.
    Insert insert() {
        Insert statement;
        statement.pos = advance().pos;
        expectWord("INTO", "ORA-00925", "missing INTO keyword");
        statement.target = tableTarget();
        // A parenthesis after the table may open the column list or a query, as in INSERT INTO t
        // (SELECT ...); only the token behind it tells them apart.
        if (peek().isSymbol("(") && !subqueryAhead()) {
            advance();
            do {
                statement.columns.push_back(columnName());
            } while (acceptSymbol(","));
            expectClosingParenthesis();
        }
        if (acceptWord("VALUES")) {
            expectSymbol("(", "ORA-00906", "missing left parenthesis");
            statement.values = expressionList();
            expectClosingParenthesis();
        } else if (peek().isWord("SELECT") || peek().isWord("WITH") || subqueryAhead()) {
            statement.query = query(true);
        } else {
            fail(peek(), "ORA-00926", "missing VALUES keyword");
        }
        refuseReturning();
        finishSql();
        return statement;
    }

    // A single unqualified name: in SET t.a = 1 only t is read, and the caller then fails on the
    // dot with ORA-00927.
    Identifier columnName() {
        const Token& token = peek();
        if (!isName(token)) {
            if (token.kind == TokenKind::Word) {
                invalidIdentifier(token);
            }
            fail(token, "ORA-01747", "invalid user.table.column, table.column, or column name");
        }
        return identifier(advance());
    }

    // SET is reserved, so the optional alias read just before cannot swallow it. Assignments keep
    // their written order, and repeated columns are not looked for.
    Update update() {
        Update statement;
        statement.pos = advance().pos;
        statement.target = tableTarget();
        expectWord("SET", "ORA-00971", "missing SET keyword");
        do {
            Identifier column = columnName();
            expectSymbol("=", "ORA-00927", "missing equal sign");
            statement.assignments.emplace_back(std::move(column), expression());
        } while (acceptSymbol(","));
        if (acceptWord("WHERE")) {
            statement.where = expression();
        }
        refuseReturning();
        finishSql();
        return statement;
    }

    // FROM may be omitted. Without a WHERE the condition stays null.
    Delete remove() {
        Delete statement;
        statement.pos = advance().pos;
        acceptWord("FROM");
        statement.target = tableTarget();
        if (acceptWord("WHERE")) {
            statement.where = expression();
        }
        refuseReturning();
        finishSql();
        return statement;
    }

    // ---- Blocks and roles -----------------------------------------------------------------

    Block block() {
        // Set before any token is judged, so that fail() no longer treats a semicolon as an
        // invalid character.
        inBlock_ = true;
        Block statement;
        statement.pos = advance().pos;
        do {
            // At least one call is read before END is looked for, so BEGIN END; is refused inside
            // call().
            statement.calls.push_back(call());
        } while (!peek().isWord("END"));
        advance();
        if (!acceptSymbol(";")) {
            failInBlock(peek(), ";");
        }
        // Nothing may follow the closing semicolon, which makes a block the whole text.
        if (peek().kind != TokenKind::End) {
            failInBlock(peek(), "end-of-file");
        }
        return statement;
    }

    // Reads one procedure call with its semicolon. Here p; and p(); give the same result, a call
    // without arguments.
    Call call() {
        const Token& start = peek();
        // Comes before the name test because some of these words, such as OPEN and IF, are not
        // reserved and would be read as procedure names.
        if (start.kind == TokenKind::Word && contains(kBlockConstructs, start.upper)) {
            unimplemented(start, start.upper + " in a block");
        }
        // END is not reserved either, so it has to be excluded by hand.
        if (!isName(start) || start.isWord("END")) {
            failInBlock(start, "an identifier");
        }
        Call result;
        result.pos = start.pos;
        result.name = dottedName();
        if (peek().isSymbol(":=")) {
            unimplemented(peek(), "assignment in a block");
        }
        if (acceptSymbol("(")) {
            if (!peek().isSymbol(")")) {
                result.args = expressionList();
            }
            if (!acceptSymbol(")")) {
                failInBlock(peek(), ", )");
            }
        }
        if (!acceptSymbol(";")) {
            failInBlock(peek(), "( ;");
        }
        return result;
    }

    SetRole setRole() {
        // Raised before anything is read, so that no message built by fail() from here on quotes
        // the text.
        secret_ = true;
        SetRole statement;
        statement.pos = advance().pos;
        if (!peek().isWord("ROLE")) {
            if (peek().kind == TokenKind::Word) {
                unimplemented(peek(), "SET " + peek().upper);
            }
            fail(peek(), "ORA-00922", "missing or invalid option");
        }
        advance();
        const Token& role = peek();
        if (role.isWord("ALL") || role.isWord("NONE")) {
            unimplemented(role, "SET ROLE " + role.upper);
        }
        if (!isName(role)) {
            fail(role, "ORA-01919", "role does not exist");
        }
        statement.role = identifier(advance());
        // Checked before IDENTIFIED, which would otherwise report a list of roles as a missing
        // password.
        if (peek().isSymbol(",")) {
            unimplemented(peek(), "SET ROLE with several roles");
        }
        if (!acceptWord("IDENTIFIED")) {
            fail(peek(), "ORA-01979",
                 "missing or invalid password for role '" + statement.role.normalized() + "'");
        }
        expectWord("BY", "ORA-00924", "missing BY keyword");
        // The password follows the rules for names: unquoted it must not be a reserved word,
        // quoted it may be any identifier.
        if (!isName(peek())) {
            fail(peek(), "ORA-00988", "missing or invalid password(s)");
        }
        statement.password = identifier(advance());
        finishSql();
        return statement;
    }

    // A view, not a copy: the caller's text must live as long as the parser, which cuts error
    // excerpts and column names out of it.
    std::string_view text_;
    std::vector<Token> tokens_;
    // The current token; advance() keeps it between 0 and the last position.
    std::size_t index_ = 0;
    // Counts the live NestingGuards, hence the current recursion and not the height of the tree.
    int nesting_ = 0;
    // True from BEGIN onwards; changes how fail() reports a semicolon.
    bool inBlock_ = false;
    // True from SET onwards; makes near() return nothing.
    bool secret_ = false;
};

}  // namespace

// The whole text is tokenized before parsing begins, so an error thrown by the tokenizer comes
// ahead of a syntax error that stands earlier in the text. The parser is a temporary made for this
// one call.
Statement parseStatement(std::string_view text) {
    return Parser(text, tokenize(text)).statement();
}

}  // namespace plantdb::dialect
