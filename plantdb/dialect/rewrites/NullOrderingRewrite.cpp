/*
 * Fills in each missing NULLS placement from the item's descending flag, so ascending items put
 * NULLs last and descending ones put them first.
 */
#include "plantdb/dialect/rewrites/NullOrderingRewrite.h"

#include "plantdb/dialect/parser/AstWalk.h"

namespace plantdb::dialect {
namespace {

class NullOrdering : public AstVisitor {
public:
    void orderBy(std::vector<ast::OrderItem>& items) override {
        for (auto& item : items) {
            if (!item.nullsFirst)
                item.nullsFirst = item.descending;
        }
    }
};

}  // namespace

void rewriteNullOrdering(ast::Statement& statement) {
    NullOrdering visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
