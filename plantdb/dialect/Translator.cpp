#include "plantdb/dialect/Translator.h"

#include <type_traits>

#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/parser/Parser.h"
#include "plantdb/dialect/printer/PostgresPrinter.h"
#include "plantdb/dialect/printer/SqlitePrinter.h"
#include "plantdb/dialect/rewrites/ArithmeticRewrite.h"
#include "plantdb/dialect/rewrites/Binder.h"
#include "plantdb/dialect/rewrites/ColumnValueRewrite.h"
#include "plantdb/dialect/rewrites/ConcatenationRewrite.h"
#include "plantdb/dialect/rewrites/CountedRowsRewrite.h"
#include "plantdb/dialect/rewrites/DateConversionRewrite.h"
#include "plantdb/dialect/rewrites/DecodeRewrite.h"
#include "plantdb/dialect/rewrites/DistinctFirstRewrite.h"
#include "plantdb/dialect/rewrites/DivisionRewrite.h"
#include "plantdb/dialect/rewrites/EmptyStringRewrite.h"
#include "plantdb/dialect/rewrites/FunctionMapping.h"
#include "plantdb/dialect/rewrites/NullOrderingRewrite.h"
#include "plantdb/dialect/rewrites/NumberConversionRewrite.h"
#include "plantdb/dialect/rewrites/NvlRewrite.h"
#include "plantdb/dialect/rewrites/OuterJoinRewrite.h"
#include "plantdb/dialect/rewrites/ParameterNumbering.h"
#include "plantdb/dialect/rewrites/WindowCountRewrite.h"
#include "plantdb/dialect/rewrites/WindowRewrite.h"

namespace plantdb::dialect {
namespace {

void rewriteDecodeWithKeys(ast::Statement& statement) {
    rewriteDecode(statement, DecodeNulls::EmptyBlobKey);
}

void rewriteDecodeNullSafe(ast::Statement& statement) {
    rewriteDecode(statement, DecodeNulls::MarkedNullSafe);
}

// One Oracle rule and the engines that need it. PostgreSQL already has Oracle's meaning for exact
// numeric arithmetic and division (its printer makes the dividend numeric, so 7 / 2 is 3.5, and has
// the server check each result and divisor for ORA-01426 and ORA-01476), NULLs sorting last
// ascending, and NULL meeting NULL in IS NOT DISTINCT FROM; it needs the rules where Oracle converts
// between text, numbers and dates, prints numbers in ||, fits a value to its column, and calls its own
// functions (printed as the server's ora.* functions).
struct Rule {
    void (*rewrite)(ast::Statement&);
    bool sqlite;
    bool postgres;
};

// The order matters where one rewrite reads what another writes: the number and date rules read
// the types the binder gave, and DECODE's conversions are made while it is still a call; NVL is
// simplified while it still names Oracle's function, and the function mapping names what is left of
// Oracle's functions. A window simplified first leaves the other rules less to rewrite; a DISTINCT
// block's counts are summed from its rows counted once by key where that pays, before a count left is
// made a grouped query, and both come before the other rules so that those rewrite the FROM and WHERE
// they move or copy too; a select list is computed on distinct rows once no window is left in it. A value
// given to a column is fitted to it last, once it is the value SQLite computes.
// clang-format off
constexpr Rule kRules[] = {
    // rewrite                   SQLite PostgreSQL
    {rewriteWindows,             true,  true},
    {rewriteCountedRows,         true,  false},
    {rewriteWindowCounts,        true,  false},
    {rewriteDistinctFirst,       true,  false},
    {rewriteOuterJoins,          true,  true},
    {rewriteNvl,                 true,  true},
    {rewriteNumberConversions,   true,  true},
    {rewriteDecodeWithKeys,      true,  false},
    {rewriteDecodeNullSafe,      false, true},
    {rewriteConcatenation,       true,  true},
    {rewriteDivision,            true,  false},
    {rewriteDateComparisons,     true,  true},
    {rewriteArithmetic,          true,  false},
    {mapFunctions,               true,  true},
    {rewriteNullOrdering,        true,  false},
    {rewriteColumnValues,        true,  true},
};
// clang-format on

void rewrite(ast::Statement& statement, Engine engine) {
    for (const Rule& rule : kRules) {
        if (engine == Engine::Sqlite ? rule.sqlite : rule.postgres)
            rule.rewrite(statement);
    }
}

// TO_DATE and the conversion of date text take the year and month a text lacks, and the century of
// RR, from the database's current date: such a statement needs the statement time as SYSDATE does.
bool readsCurrentDate(ast::Statement& statement) {
    class Finder : public AstVisitor {
    public:
        bool found = false;
        void expression(ast::ExprPtr& expr) override {
            found = found || expr->sqliteFunction == "ora_to_date" || expr->sqliteFunction == "ora_as_date";
        }
    };
    Finder finder;
    walk(statement, finder);
    return finder.found;
}

// The statement text of one engine; Print is SqlitePrinting or PostgresPrinting.
template <typename Print>
void print(const ast::Statement& statement, Translation& translation, const Print& printer) {
    std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, ast::QueryPtr>) {
                translation.kind = StatementKind::Query;
                translation.sql = printer(*s);
                translation.columns = s->columns;
            } else if constexpr (std::is_same_v<S, ast::Insert>) {
                translation.kind = StatementKind::Insert;
                translation.sql = printer(s);
            } else if constexpr (std::is_same_v<S, ast::Update>) {
                translation.kind = StatementKind::Update;
                translation.sql = printer(s);
            } else if constexpr (std::is_same_v<S, ast::Delete>) {
                translation.kind = StatementKind::Delete;
                translation.sql = printer(s);
            } else if constexpr (std::is_same_v<S, ast::Block>) {
                translation.kind = StatementKind::Block;
                for (const auto& call : s.calls)
                    translation.calls.push_back(printer.call(call));
            }
        },
        statement);
}

struct SqlitePrinting {
    template <typename S>
    std::string operator()(const S& statement) const {
        return printSqlite(statement);
    }
    RoutineCall call(const ast::Call& call) const { return {call.routine, printArguments(call), {}}; }
};

struct PostgresPrinting {
    template <typename S>
    std::string operator()(const S& statement) const {
        return printPostgres(statement);
    }
    RoutineCall call(const ast::Call& call) const { return {call.routine, {}, printPostgresCall(call)}; }
};

}  // namespace

Translation translate(std::string_view oracleText, const catalog::Catalog& catalog,
                      const DateParameters& dates, Engine engine) {
    ast::Statement statement = parseStatement(oracleText);
    Translation translation;
    if (const auto* role = std::get_if<ast::SetRole>(&statement)) {
        translation.kind = StatementKind::SetRole;
        translation.roleName = role->role.normalized();
        translation.rolePassword = role->password.text;
        return translation;
    }
    rewriteEmptyStrings(statement);
    const BindResult bound = bind(statement, catalog, dates);
    translation.parameters = numberParameters(statement);
    translation.firstProtectedObject = bound.firstProtectedObject;
    translation.usesSysdate = bound.usesSysdate;
    rewrite(statement, engine);
    translation.usesSysdate = translation.usesSysdate || readsCurrentDate(statement);
    if (engine == Engine::Sqlite) {
        print(statement, translation, SqlitePrinting{});
    } else {
        print(statement, translation, PostgresPrinting{});
    }
    return translation;
}

}  // namespace plantdb::dialect
