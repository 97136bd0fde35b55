/*
 * Gives each function call that has no SQLite name yet the name of the function to run, and turns
 * names bound to no column into calls. Calls built by earlier rewrites already carry a
 * sqliteFunction and are passed over. DECODE must be gone by then, since builtinFunction throws a
 * logic_error for it.
 */
#include "plantdb/dialect/rewrites/FunctionMapping.h"

#include <stdexcept>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/rewrites/ExpressionTypes.h"
#include "plantdb/dialect/rewrites/OracleFunctions.h"

namespace plantdb::dialect {
namespace {

std::string builtinFunction(const ast::Expr& call, const BuiltinFunction& builtin) {
    switch (builtin.id) {
        case Builtin::Substr:
            return "ora_substr";
        case Builtin::ToChar:
            // The type of the argument decides, so the tree has to be typed before this pass. An
            // argument of unknown type takes the general function.
            return isDate(*call.args[0]) ? "ora_date_to_char" : "ora_to_char";
        case Builtin::ToDate:
            return "ora_to_date";
        case Builtin::Upper:
            return "ora_upper";
        case Builtin::Lower:
            return "ora_lower";
        case Builtin::Trim:
            return "ora_trim";
        case Builtin::Ltrim:
            return "ora_ltrim";
        case Builtin::Rtrim:
            return "ora_rtrim";
        case Builtin::Replace:
            return "ora_replace";
        case Builtin::Length:
            return "ora_length";
        case Builtin::Nvl:
            return "ifnull";
        case Builtin::Count:
        case Builtin::Sum:
        case Builtin::Min:
        case Builtin::Max:
        case Builtin::Avg:
            return std::string(builtin.name);
        case Builtin::Decode:
            break;
    }
    throw std::logic_error("DECODE must be rewritten before functions are mapped");
}

class Functions : public AstVisitor {
public:
    void expression(ast::ExprPtr& expr) override {
        if (expr->kind == ast::ExprKind::Function && expr->sqliteFunction.empty()) {
            // A routine comes before a built-in. A call without a routine has to name a known
            // built-in, because the result of findBuiltin is dereferenced directly.
            expr->sqliteFunction = expr->routine
                                       ? expr->routine->sqliteName
                                       : builtinFunction(*expr, *findBuiltin(expr->name[0].normalized()));
        } else if (expr->kind == ast::ExprKind::Name && !expr->column) {
            // The node is changed in place and gets no arguments, which is what makes a bare name
            // a call.
            expr->kind = ast::ExprKind::Function;
            expr->sqliteFunction = pseudoColumnFunction(*expr);
        }
    }

private:
    // The binder leaves only routines and the pseudo-columns SYSDATE and USER unbound to a column.
    static std::string pseudoColumnFunction(const ast::Expr& name) {
        if (name.routine)
            return name.routine->sqliteName;
        // Whatever is not SYSDATE is taken for USER, so a further pseudo-column let through by the
        // binder would need its own case here.
        return name.name[0].normalized() == "SYSDATE" ? "ora_sysdate" : "ora_user";
    }
};

}  // namespace

void mapFunctions(ast::Statement& statement) {
    Functions visitor;
    walk(statement, visitor);
}

}  // namespace plantdb::dialect
