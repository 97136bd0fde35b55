/*
 * Holds the fixed table of accepted built-ins and answers questions about calls by looking names
 * up in it. The predicates read only the syntax node, and they tell a plain group function from a
 * windowed call, a catalog routine and a qualified name, all of which may look like COUNT(...).
 */
#include "plantdb/dialect/rewrites/OracleFunctions.h"

#include <array>

#include "plantdb/dialect/parser/AstWalk.h"

namespace plantdb::dialect {
namespace {

// DECODE takes an expression, then search/result pairs, then an optional default; Oracle caps
// a call at 255 arguments.
constexpr int maxDecodeArguments = 255;

// Each entry gives name, id, least and greatest argument count, and whether it is a group
// function. Names must be in upper case, as the lookup compares them exactly.
constexpr std::array builtins{
    BuiltinFunction{"SUBSTR", Builtin::Substr, 2, 3, false},
    BuiltinFunction{"TO_CHAR", Builtin::ToChar, 1, 2, false},
    BuiltinFunction{"TO_DATE", Builtin::ToDate, 1, 2, false},
    BuiltinFunction{"UPPER", Builtin::Upper, 1, 1, false},
    BuiltinFunction{"LOWER", Builtin::Lower, 1, 1, false},
    BuiltinFunction{"TRIM", Builtin::Trim, 1, 1, false},
    BuiltinFunction{"LTRIM", Builtin::Ltrim, 1, 1, false},
    BuiltinFunction{"RTRIM", Builtin::Rtrim, 1, 1, false},
    BuiltinFunction{"REPLACE", Builtin::Replace, 2, 3, false},
    BuiltinFunction{"LENGTH", Builtin::Length, 1, 1, false},
    BuiltinFunction{"NVL", Builtin::Nvl, 2, 2, false},
    BuiltinFunction{"DECODE", Builtin::Decode, 3, maxDecodeArguments, false},
    BuiltinFunction{"COUNT", Builtin::Count, 1, 1, true},
    BuiltinFunction{"SUM", Builtin::Sum, 1, 1, true},
    BuiltinFunction{"MIN", Builtin::Min, 1, 1, true},
    BuiltinFunction{"MAX", Builtin::Max, 1, 1, true},
    BuiltinFunction{"AVG", Builtin::Avg, 1, 1, true},
};

}  // namespace

// The pointer refers to the static table, so it stays valid for the whole run and must not be
// freed.
const BuiltinFunction* findBuiltin(std::string_view upperName) {
    for (const auto& builtin : builtins) {
        if (builtin.name == upperName)
            return &builtin;
    }
    return nullptr;
}

bool isGroupFunction(const ast::Expr& expr) {
    // A call with OVER gives a value for each row and does not collapse them, and a routine or a
    // name of several parts is not the built-in even if it ends in COUNT.
    if (expr.kind != ast::ExprKind::Function || expr.over || expr.routine || expr.name.size() != 1)
        return false;
    const BuiltinFunction* builtin = findBuiltin(expr.name[0].normalized());
    return builtin && builtin->aggregate;
}

bool isWholePartitionCount(const ast::Expr& expr) {
    return expr.kind == ast::ExprKind::Function && expr.over && expr.star && !expr.routine &&
           expr.name.size() == 1 && expr.name[0].normalized() == "COUNT" && expr.over->orderBy.empty();
}

bool hasGroupFunction(const ast::Expr& expr) {
    bool found = isGroupFunction(expr);
    // The recursion finds a call at any depth, so (SUM(x) + 1) * 2 counts.
    forEachPart(expr, [&](const ast::Expr& part) { found = found || hasGroupFunction(part); });
    return found;
}

}  // namespace plantdb::dialect
