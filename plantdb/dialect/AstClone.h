// Deep copies of syntax trees, annotations included, for rewrites that must repeat an
// expression (DECODE compares its first argument once per search value).
#pragma once

#include "plantdb/dialect/Ast.h"

namespace plantdb::dialect {

ast::ExprPtr clone(const ast::Expr& expr);
ast::QueryPtr clone(const ast::Query& query);

}  // namespace plantdb::dialect
