// Resolves every name of a statement: tables against the catalog, columns through the query
// blocks' FROM lists (inline views, correlated outer blocks), routines, Oracle's pseudo-columns;
// gives each expression its type and each query its result columns with Oracle's names;
// expands stars; checks where group and window functions and (+) marks may stand.
#pragma once

#include <optional>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/Translation.h"
#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

struct BindResult {
    bool usesSysdate = false;
    // The first (in text order) table or routine that needs the role.
    std::optional<ObjectUse> firstProtectedObject;
};

// Annotates the statement in place (see the binder fields of Ast.h). Throws DatabaseError with
// the position of the first name or clause it cannot accept. The parameters named in dates are
// typed DATE.
BindResult bind(ast::Statement& statement, const catalog::Catalog& catalog, const DateParameters& dates);

}  // namespace plantdb::dialect
