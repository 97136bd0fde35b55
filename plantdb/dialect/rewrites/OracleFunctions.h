// The Oracle built-in functions the dialect accepts, with the argument counts Oracle allows
// for them here. Anything else named like a function must be a routine of the catalog.
#pragma once

#include <string_view>

#include "plantdb/dialect/parser/Ast.h"

namespace plantdb::dialect {

enum class Builtin {
    Substr,
    ToChar,
    ToDate,
    Upper,
    Lower,
    Trim,
    Ltrim,
    Rtrim,
    Replace,
    Length,
    Nvl,
    Decode,
    Count,
    Sum,
    Min,
    Max,
    Avg,
};

struct BuiltinFunction {
    std::string_view name;  // upper case
    Builtin id;
    int minArguments;
    int maxArguments;
    bool aggregate;  // a group function, also usable with OVER (...)
};

// The built-in function of that (upper-case) name, or nullptr.
const BuiltinFunction* findBuiltin(std::string_view upperName);

// A call of a group function outside any window: COUNT(*), SUM(x) and the like.
bool isGroupFunction(const ast::Expr& expr);
// The expression, or one directly inside it (not in a sub-query), is such a call.
bool hasGroupFunction(const ast::Expr& expr);
// COUNT(*) over every row of its partition: a window without ORDER BY, which would make it a running count.
bool isWholePartitionCount(const ast::Expr& expr);

}  // namespace plantdb::dialect
