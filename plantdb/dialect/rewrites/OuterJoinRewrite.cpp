/*
 * Turns the (+) marks of a block's WHERE into left join conditions on its FROM items. The
 * condition is split into its AND terms; terms with marks are grouped by the item they join, the
 * others go back into WHERE. The FROM items are then reordered so that each joined item follows
 * those its conditions read. Columns must be bound beforehand, because terms and FROM items are
 * matched by alias.
 */
#include "plantdb/dialect/rewrites/OuterJoinRewrite.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/AstWalk.h"

namespace plantdb::dialect {
namespace {

using ast::Expr;
using ast::ExprKind;
using ast::ExprPtr;

[[noreturn]] void fail(const char* code, const std::string& message, ast::Position pos) {
    throw DatabaseError(code, message, pos.line, pos.column);
}

bool isAnd(const Expr& expr) {
    return expr.kind == ExprKind::Binary && expr.binaryOp == ast::BinaryOp::And;
}

// The top-level AND terms of a condition; parentheses around an AND do not make it one term.
void splitConjuncts(ExprPtr expr, std::vector<ExprPtr>& terms) {
    // The node is inspected before anything is unwrapped, so a term that is not an AND keeps its
    // parentheses: (a = 1 OR b = 2) AND c = 3 gives two terms, the first still in parentheses, and
    // can be joined by AND again without changing meaning.
    const Expr* inner = expr.get();
    while (inner->kind == ExprKind::Paren)
        inner = inner->args[0].get();
    if (!isAnd(*inner)) {
        terms.push_back(std::move(expr));
        return;
    }
    while (expr->kind == ExprKind::Paren)
        expr = std::move(expr->args[0]);
    // Left before right keeps the terms in their written order.
    splitConjuncts(std::move(expr->args[0]), terms);
    splitConjuncts(std::move(expr->args[1]), terms);
}

// Builds the chain from the left, so a, b, c become (a AND b) AND c. An empty list gives a null
// pointer, which stands for no condition at all.
ExprPtr joinConjuncts(std::vector<ExprPtr> terms) {
    ExprPtr result;
    for (auto& term : terms) {
        if (!result) {
            result = std::move(term);
            continue;
        }
        auto both = std::make_unique<Expr>();
        both->kind = ExprKind::Binary;
        both->pos = result->pos;
        both->binaryOp = ast::BinaryOp::And;
        both->args.push_back(std::move(result));
        both->args.push_back(std::move(term));
        result = std::move(both);
    }
    return result;
}

bool hasMarks(const Expr& expr) {
    bool found = expr.kind == ExprKind::Name && expr.outerJoin;
    forEachPart(expr, [&](const Expr& part) { found = found || hasMarks(part); });
    return found;
}

// The (+)-marked columns of a term, outside its sub-queries (they belong to their own blocks).
void collectMarks(const Expr& expr, bool insideOrOrIn, std::vector<const Expr*>& marks) {
    if (expr.kind == ExprKind::Name && expr.outerJoin) {
        if (insideOrOrIn)
            fail("ORA-01719", "outer join operator (+) not allowed in operand of OR or IN", expr.pos);
        marks.push_back(&expr);
    }
    // Once set, the flag holds for everything below, so a mark deep inside an operand of OR or IN
    // is refused as well.
    const bool inner = insideOrOrIn ||
                       (expr.kind == ExprKind::Binary && expr.binaryOp == ast::BinaryOp::Or) ||
                       expr.kind == ExprKind::InList || expr.kind == ExprKind::InQuery;
    forEachPart(expr, [&](const Expr& part) { collectMarks(part, inner, marks); });
}

// The items of the block (depth 0) a term refers to, sub-queries' correlated references included.
void collectItems(const Expr& expr, int depth, std::set<std::string>& items) {
    // A reference to the block from a sub-query one level down has outerLevels 1, which is why
    // depth grows with each query entered. Columns with an empty alias belong to no FROM item and
    // are skipped.
    if (expr.column && expr.column->outerLevels == depth && !expr.column->itemAlias.empty()) {
        items.insert(expr.column->itemAlias);
    }
    forEachPart(expr, [&](const Expr& part) { collectItems(part, depth, items); });
    if (expr.query)
        forEachClause(*expr.query, [&](const Expr& part) { collectItems(part, depth + 1, items); });
}

struct OuterJoin {
    // Several marked terms for one item end up in the same ON condition, joined by AND.
    std::vector<ExprPtr> conditions;
    std::set<std::string> dependencies;  // the items the conditions refer to, the joined one excepted
};

class OuterJoins : public AstVisitor {
public:
    void block(ast::QueryBlock& block) override {
        // A block without marks leaves here with its WHERE and the order of its FROM items
        // untouched.
        if (!block.where || !hasMarks(*block.where))
            return;
        std::vector<ExprPtr> terms;
        splitConjuncts(std::move(block.where), terms);
        std::map<std::string, OuterJoin> joins;
        std::vector<ExprPtr> remaining;
        for (auto& term : terms) {
            std::vector<const Expr*> marks;
            collectMarks(*term, false, marks);
            if (marks.empty()) {
                remaining.push_back(std::move(term));
                continue;
            }
            // The first mark settles which item the term joins; any mark on another item is an
            // error.
            const std::string& joined = marks.front()->column->itemAlias;
            for (const Expr* mark : marks) {
                if (mark->column->itemAlias != joined) {
                    fail("ORA-01468", "a predicate may reference only one outer-joined table", mark->pos);
                }
            }
            OuterJoin& join = joins[joined];
            // For a.id = b.id(+) this records a as needed by b. A term such as b.kind(+) = 'X'
            // adds a condition to b but no dependency.
            collectItems(*term, 0, join.dependencies);
            join.dependencies.erase(joined);
            join.conditions.push_back(std::move(term));
        }
        // Unmarked terms still filter after the join, so one that tests a joined item can discard
        // the rows the join filled with NULLs. With no terms left the block has no WHERE.
        block.where = joinConjuncts(std::move(remaining));
        block.from = ordered(std::move(block.from), joins, block.pos);
    }

private:
    static std::vector<ast::FromItem> ordered(std::vector<ast::FromItem> items,
                                              std::map<std::string, OuterJoin>& joins, ast::Position pos) {
        std::vector<ast::FromItem> result;
        std::set<std::string> placed;
        std::vector<ast::FromItem> pending;
        for (auto& item : items) {
            // Items no mark refers to come first in their written order and form the base the
            // others are joined to.
            if (joins.count(item.sqlAlias)) {
                pending.push_back(std::move(item));
            } else {
                placed.insert(item.sqlAlias);
                result.push_back(std::move(item));
            }
        }
        // With every item marked there is no base to join to. If at least one item depends on
        // nothing, the joins form no circle and the other error applies.
        if (result.empty()) {
            // When every joined item needs another joined item, they are joined in a circle.
            const bool circle = std::all_of(pending.begin(), pending.end(), [&](const ast::FromItem& item) {
                return !joins[item.sqlAlias].dependencies.empty();
            });
            if (circle)
                fail("ORA-01416", "two tables cannot be outer-joined to each other", pending.front().pos);
            fail("ORA-03001", "unimplemented feature: outer join of every table of a query", pos);
        }
        // Each round places the first pending item whose needs are all met. With FROM c, b, a,
        // where b needs a and c needs b, a is the base, c has to wait, b is placed, then c: the
        // result is a, b, c.
        while (!pending.empty()) {
            const auto ready = std::find_if(pending.begin(), pending.end(), [&](const ast::FromItem& item) {
                const auto& needs = joins[item.sqlAlias].dependencies;
                // std::includes requires sorted ranges, which std::set provides. An item without
                // dependencies is ready at once.
                return std::includes(placed.begin(), placed.end(), needs.begin(), needs.end());
            });
            // Items are left but none can be placed, so they wait for one another; without this
            // exit the loop would not end.
            if (ready == pending.end()) {
                fail("ORA-01416", "two tables cannot be outer-joined to each other", pending.front().pos);
            }
            // The alias is read here and on the next line, so both must come before the item is
            // moved into the result.
            ready->leftJoinOn = joinConjuncts(std::move(joins[ready->sqlAlias].conditions));
            placed.insert(ready->sqlAlias);
            result.push_back(std::move(*ready));
            pending.erase(ready);
        }
        return result;
    }
};

}  // namespace

void rewriteOuterJoins(ast::Statement& statement) {
    OuterJoins visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
