/*
 * Collects the parameter nodes of a statement, merges those with the same name and numbers the
 * names from 1 by where each first appears. Numbers can be given only after the whole walk, when
 * the earliest position of each name is known. The nodes are held by plain pointer, so the tree
 * must not change before the indexes are written back.
 */
#include "plantdb/dialect/rewrites/ParameterNumbering.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/parser/Limits.h"
#include "plantdb/dialect/parser/Token.h"

namespace plantdb::dialect {
namespace {

// The walk does not follow the text (it visits a block's FROM before its select list), so the
// order of first use comes from the positions.
class ParameterCollector : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (expr->kind == ast::ExprKind::Parameter)
            parameters.push_back(expr.get());
    }
    std::vector<ast::Expr*> parameters;
};

bool before(ast::Position a, ast::Position b) {
    return std::tie(a.line, a.column) < std::tie(b.line, b.column);
}

struct FirstUse {
    std::string name;
    ast::Position pos;
};

}  // namespace

std::vector<std::string> numberParameters(ast::Statement& statement) {
    ParameterCollector collector;
    walk(statement, collector);

    std::unordered_map<std::string, std::size_t> useOf;  // name -> its entry in uses
    std::vector<FirstUse> uses;
    // Runs parallel to collector.parameters: the entry in uses for each occurrence.
    std::vector<std::size_t> useOfParameter;
    useOfParameter.reserve(collector.parameters.size());
    for (const ast::Expr* parameter : collector.parameters) {
        const auto [entry, inserted] = useOf.try_emplace(upperAscii(parameter->text), uses.size());
        // A name met again keeps its entry, and an earlier position replaces the recorded one.
        if (inserted) {
            uses.push_back({entry->first, parameter->pos});
        } else if (before(parameter->pos, uses[entry->second].pos)) {
            uses[entry->second].pos = parameter->pos;
        }
        useOfParameter.push_back(entry->second);
    }

    // Indices are sorted instead of uses itself, because useOfParameter refers to its entries by
    // index.
    std::vector<std::size_t> order(uses.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return before(uses[a].pos, uses[b].pos); });
    // The order counts from 0, so order[kMaxParameters] is the first name over the limit.
    if (order.size() > kMaxParameters) {
        const ast::Position pos = uses[order[kMaxParameters]].pos;
        throw DatabaseError(
            "ORA-03001",
            "unimplemented feature: more than " + std::to_string(kMaxParameters) + " distinct bind variables",
            pos.line, pos.column);
    }

    std::vector<int> numberOfUse(uses.size());
    std::vector<std::string> names;
    names.reserve(order.size());
    // The size after the push is the number, hence counting from 1. Parameters b, a, B in the text
    // give the names B, A and the indexes 1, 2, 1.
    for (const std::size_t use : order) {
        names.push_back(std::move(uses[use].name));
        numberOfUse[use] = static_cast<int>(names.size());
    }
    for (std::size_t i = 0; i < collector.parameters.size(); ++i)
        collector.parameters[i]->parameterIndex = numberOfUse[useOfParameter[i]];
    return names;
}

}  // namespace plantdb::dialect
