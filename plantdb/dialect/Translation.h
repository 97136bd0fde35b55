// The result of translating one statement of the plug-in's Oracle dialect for one database engine.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "plantdb/Value.h"
#include "plantdb/catalog/Catalog.h"

namespace plantdb::dialect {

// The parameters a caller binds as dates, by name in upper case without the ':'. They are typed
// DATE as a DATE column is, so that a result column, || and TO_CHAR treat them as dates; any other
// parameter is text or a number, known only when it is bound.
using DateParameters = std::set<std::string, std::less<>>;

// The engine a translation is for: the embedded SQLite database or the plant's PostgreSQL server.
enum class Engine { Sqlite, Postgres };

enum class StatementKind { Query, Insert, Update, Delete, Block, SetRole };

// A schema object that a statement names, kept so that the session can refuse the statement
// with "table or view does not exist" while the role is not enabled.
struct ObjectUse {
    std::string name;  // as Oracle would quote it in the message: "QUIRA_PEC.REGISTRO_ABATE"
    int line = 0;
    int column = 0;
};

// One procedure call of a BEGIN ... END; block.
struct RoutineCall {
    const catalog::RoutineDef* routine = nullptr;
    // SQLite: "SELECT <arg1>, <arg2>, ..." evaluating the arguments, with the block's parameters
    // numbered as in Translation::parameters; empty when the call has no arguments.
    std::string argumentsQuery;
    // PostgreSQL: the statement that runs the procedure on the server, "SELECT
    // quira.pkg_quira_set_empresa($1)", parameters numbered as in Translation::parameters.
    std::string serverCall;
};

struct Translation {
    StatementKind kind = StatementKind::Query;

    // Query, Insert, Update, Delete: the statement. SQLite: parameters are written ?N, or a bare ?
    // where SQLite numbers that N by itself. PostgreSQL: they are written $N, and each is sent as
    // text typed by its value: numeric for a number, timestamp for a date, text for text, unknown
    // for NULL (the server functions of the text have an overload for each).
    std::string sql;
    // Distinct parameter names, upper case, without ':'; name i binds to ?(i+1). For a block,
    // the numbering is shared by all argument queries.
    std::vector<std::string> parameters;
    // Query: the result columns with Oracle's names and declared types, in order.
    std::vector<Column> columns;
    // Block: the calls in order.
    std::vector<RoutineCall> calls;
    // SetRole: the role and the password as written (never cached, never logged).
    std::string roleName;
    std::string rolePassword;

    // The first schema object (table or routine) the statement uses that needs the role; none
    // when the statement touches only DUAL, SYSDATE, USER and built-in functions.
    std::optional<ObjectUse> firstProtectedObject;
    // The statement reads SYSDATE, or today's date as TO_DATE and date text conversions do (the session
    // fixes the statement time before running it).
    bool usesSysdate = false;
};

}  // namespace plantdb::dialect
