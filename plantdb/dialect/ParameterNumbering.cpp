/*
 * Numbers the bind parameters of a statement by name: a walk collects the nodes, the earliest
 * position of each upper-cased name sets the order, and each node gets the 1-based index of its
 * name.
 */
#include "plantdb/dialect/ParameterNumbering.h"

#include <algorithm>
#include <map>
#include <utility>

#include "plantdb/dialect/AstWalk.h"
#include "plantdb/dialect/Token.h"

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
    // Points into the tree, so the nodes must stay in place until their numbers are written.
    std::vector<ast::Expr*> parameters;
};

}  // namespace

std::vector<std::string> numberParameters(ast::Statement& statement) {
    ParameterCollector collector;
    walk(statement, collector);

    std::map<std::string, std::pair<int, int>> firstUse;
    for (const ast::Expr* parameter : collector.parameters) {
        const std::pair position{parameter->pos.line, parameter->pos.column};
        auto [entry, inserted] = firstUse.try_emplace(upperAscii(parameter->text), position);
        if (!inserted)
            entry->second = std::min(entry->second, position);
    }
    std::vector<std::string> names;
    for (const auto& entry : firstUse)
        names.push_back(entry.first);
    // With :b at 1:8, :a at 1:20 and :B at 2:3, firstUse holds B at 1:8 and A at 1:20; the names
    // become B, A and both spellings of b get 1.
    std::sort(names.begin(), names.end(),
              [&](const std::string& a, const std::string& b) { return firstUse[a] < firstUse[b]; });

    for (ast::Expr* parameter : collector.parameters) {
        const auto found = std::find(names.begin(), names.end(), upperAscii(parameter->text));
        parameter->parameterIndex = static_cast<int>(found - names.begin()) + 1;
    }
    return names;
}

}  // namespace plantdb::dialect
