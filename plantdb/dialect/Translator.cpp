#include "plantdb/dialect/Translator.h"

#include <type_traits>

#include "plantdb/dialect/parser/AstWalk.h"
#include "plantdb/dialect/parser/Parser.h"
#include "plantdb/dialect/printer/SqlitePrinter.h"
#include "plantdb/dialect/rewrites/ArithmeticRewrite.h"
#include "plantdb/dialect/rewrites/Binder.h"
#include "plantdb/dialect/rewrites/ColumnValueRewrite.h"
#include "plantdb/dialect/rewrites/ConcatenationRewrite.h"
#include "plantdb/dialect/rewrites/DateConversionRewrite.h"
#include "plantdb/dialect/rewrites/DecodeRewrite.h"
#include "plantdb/dialect/rewrites/DivisionRewrite.h"
#include "plantdb/dialect/rewrites/EmptyStringRewrite.h"
#include "plantdb/dialect/rewrites/FunctionMapping.h"
#include "plantdb/dialect/rewrites/NullOrderingRewrite.h"
#include "plantdb/dialect/rewrites/NumberConversionRewrite.h"
#include "plantdb/dialect/rewrites/NvlRewrite.h"
#include "plantdb/dialect/rewrites/OuterJoinRewrite.h"
#include "plantdb/dialect/rewrites/ParameterNumbering.h"
#include "plantdb/dialect/rewrites/WindowRewrite.h"

namespace plantdb::dialect {
namespace {

// The order matters where one rewrite reads what another writes: the number and date rules read
// the types the binder gave, and DECODE's conversions are made while it is still a call; NVL is
// simplified while it still names Oracle's function, and the function mapping names what is left of
// Oracle's functions. A window simplified first leaves the other rules less to rewrite. A value given to a
// column is fitted to it last, once it is the value SQLite computes.
void rewrite(ast::Statement& statement) {
    rewriteWindows(statement);
    rewriteOuterJoins(statement);
    rewriteNvl(statement);
    rewriteNumberConversions(statement);
    rewriteDecode(statement);
    rewriteConcatenation(statement);
    rewriteDivision(statement);
    rewriteDateComparisons(statement);
    rewriteArithmetic(statement);
    mapFunctions(statement);
    rewriteNullOrdering(statement);
    rewriteColumnValues(statement);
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

void print(const ast::Statement& statement, Translation& translation) {
    std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, ast::QueryPtr>) {
                translation.kind = StatementKind::Query;
                translation.sql = printSqlite(*s);
                translation.columns = s->columns;
            } else if constexpr (std::is_same_v<S, ast::Insert>) {
                translation.kind = StatementKind::Insert;
                translation.sql = printSqlite(s);
            } else if constexpr (std::is_same_v<S, ast::Update>) {
                translation.kind = StatementKind::Update;
                translation.sql = printSqlite(s);
            } else if constexpr (std::is_same_v<S, ast::Delete>) {
                translation.kind = StatementKind::Delete;
                translation.sql = printSqlite(s);
            } else if constexpr (std::is_same_v<S, ast::Block>) {
                translation.kind = StatementKind::Block;
                for (const auto& call : s.calls)
                    translation.calls.push_back({call.routine, printArguments(call)});
            }
        },
        statement);
}

}  // namespace

Translation translate(std::string_view oracleText, const catalog::Catalog& catalog,
                      const DateParameters& dates) {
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
    rewrite(statement);
    translation.usesSysdate = translation.usesSysdate || readsCurrentDate(statement);
    print(statement, translation);
    return translation;
}

}  // namespace plantdb::dialect
