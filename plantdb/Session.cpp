/*
 * Logs in to a plant database file and runs translated statements on its SQLite connection. The
 * constructor opens the file, checks it and the password, and only then registers the SQL
 * functions, which share state_ with the session. After that the base class calls runStatement,
 * runBlock or checkRole by statement kind. The two run methods match and bind the parameters, step
 * a cached statement under a ResetOnExit, so that it can be used again after an error, and let
 * readColumn turn SQLite's storage classes into values of the declared types.
 */
#include "plantdb/Session.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string_view>
#include <unordered_map>

#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/ParameterMatch.h"
#include "plantdb/PasswordHash.h"
#include "plantdb/catalog/PlantSchema.h"
#include "plantdb/dialect/functions/Builtins.h"
#include "plantdb/dialect/functions/DateFormat.h"
#include "plantdb/dialect/parser/Token.h"

namespace plantdb {
namespace {

// The stored hash of a login or role, if there is one.
std::optional<PasswordHash> storedHash(sqlite3* db, const char* table, const std::string& name) {
    auto statement =
        sqlite::prepare(db, std::string("SELECT salt, hash, iterations FROM ") + table + " WHERE name = ?1");
    sqlite3_bind_text(statement.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        sqlite::throwError(db, rc);
    auto blob = [&](int column) {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement.get(), column));
        return Blob(bytes, bytes + sqlite3_column_bytes(statement.get(), column));
    };
    return PasswordHash{blob(0), blob(1), sqlite3_column_int(statement.get(), 2)};
}

// A double that Oracle's NUMBER can hold; ORA-01426 beyond.
double checkedNumber(double value) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; 1e126 itself is already too large.
    if (!(std::fabs(value) < kNumberLimit))
        throw DatabaseError("ORA-01426", "numeric overflow");
    return value;
}

void bind(sqlite3* db, sqlite3_stmt* statement, int index, const Value& value) {
    int rc = SQLITE_OK;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Null>) {
                rc = sqlite3_bind_null(statement, index);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                rc = sqlite3_bind_int64(statement, index, v);
            } else if constexpr (std::is_same_v<T, double>) {
                rc = sqlite3_bind_double(statement, index, checkedNumber(v));
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Oracle keeps no empty strings: '' bound is NULL.
                rc = v.empty() ? sqlite3_bind_null(statement, index)
                               : sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()),
                                                   SQLITE_TRANSIENT);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                rc = sqlite3_bind_double(statement, index, dialect::checkedDate(v.days).days);
            } else {
                rc = v.empty() ? sqlite3_bind_null(statement, index)
                               : sqlite3_bind_blob(statement, index, v.data(), static_cast<int>(v.size()),
                                                   SQLITE_TRANSIENT);
            }
        },
        value);
    if (rc != SQLITE_OK)
        sqlite::throwError(db, rc);
}

// Binds the translation's parameters (numbered ?1.. in the order of Translation::parameters)
// that the statement uses.
void bindParameters(sqlite3* db, sqlite3_stmt* statement, const std::vector<std::string>& names,
                    const std::vector<const Value*>& values) {
    // The count is SQLite's highest parameter number in this text, which may be lower than the
    // number of names: with three names and a text that stops at ?2 it is 2, and the third is left
    // out, since binding it would be a range error.
    const int count = sqlite3_bind_parameter_count(statement);
    for (int i = 0; i < count && i < static_cast<int>(names.size()); ++i) {
        bind(db, statement, i + 1, *values[static_cast<std::size_t>(i)]);
    }
}

Value readColumn(sqlite3_stmt* statement, int index, const ColumnType& type, char decimalCharacter) {
    // The storage class of this one value picks the branch and the declared type then adjusts it,
    // because SQLite may hold a DATE or NUMBER as a whole number or as floating point: an integer
    // 2 in a DATE column becomes 01/01/1900.
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL:
            return Null{};
        case SQLITE_INTEGER: {
            const auto v = static_cast<std::int64_t>(sqlite3_column_int64(statement, index));
            if (type.kind == ColumnKind::DateTime)
                return DateTime{static_cast<double>(v)};
            if (type.kind == ColumnKind::Text)
                return dialect::numberToText(v);
            return v;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(statement, index);
            if (type.kind == ColumnKind::DateTime)
                return dialect::checkedDate(v);
            checkedNumber(v);
            if (type.kind == ColumnKind::Text)
                return dialect::numberToText(v, decimalCharacter);
            // Whole values go back to integers where the column is declared so: 12.0 becomes 12,
            // while 12.5 stays a double. Below 9.0e15, just under 2^53, a double holds every whole
            // number exactly, so the cast loses nothing.
            if (type.kind == ColumnKind::Integer && std::nearbyint(v) == v && std::fabs(v) < 9.0e15) {
                return static_cast<std::int64_t>(v);
            }
            return v;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            std::string value(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
            if (value.empty())
                return Null{};
            return value;
        }
        default: {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, index));
            return Blob(bytes, bytes + sqlite3_column_bytes(statement, index));
        }
    }
}

// Whatever happens, a cached statement is left reset with no values bound.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// The machine clock as a local-time day count.
double localNow(long long offsetSeconds) {
    // The offset is added before the conversion, so that localtime_r settles the change of day or
    // month: -3600 at 00:30 on 1 February gives 23:30 on 31 January.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) +
                            static_cast<std::time_t>(offsetSeconds);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec)
        .days;
}

}  // namespace

// The members are destroyed in reverse order of declaration, statements_, then db_, then state_,
// so the functions' pointer to the state stays valid as long as the connection lives.
Session::Session(const std::string& databasePath, const std::string& user, const std::string& password)
    : TranslatingSession(catalog::Catalog::plant(), dialect::Engine::Sqlite),
      state_(std::make_unique<SessionState>()),
      statements_(kPreparedCapacity) {
    db_ = Database::open(databasePath);
    // A damaged file can read back as other figures without any error, so no report starts on one.
    Database::refuseDamaged(db_.get(), databasePath);
    const std::string login = dialect::upperAscii(user);
    const auto hash = storedHash(db_.get(), "plantdb_login", login);
    // The optional is passed on as it is, so an unknown login and a wrong password end in the same
    // error.
    if (!PasswordHash::verify(hash, password)) {
        throw DatabaseError("ORA-01017", "invalid username/password; logon denied");
    }
    state_->user = login;
    dialect::registerBuiltins(db_.get(), state_.get());
    catalog::registerRoutines(db_.get(), state_.get(), catalog::Catalog::plant());
    for (const auto& statement : catalog::sessionStatements(catalog::Catalog::plant())) {
        sqlite::exec(db_.get(), statement);
    }
}

// The cached statements must be finalized before the connection closes.
Session::~Session() {
    statements_.clear();
}

// The write lock is taken at the start, waiting for another writer as any write does. A deferred
// transaction that read first could not wait: its snapshot would be out of date once the other writer
// commits, and its first write would fail at once.
void Session::startTransaction() {
    sqlite::exec(db_.get(), "BEGIN IMMEDIATE");
}

void Session::commit() {
    sqlite::exec(db_.get(), "COMMIT");
}

// After some errors, such as a full disk, SQLite may already have rolled back by itself; ROLLBACK
// then finds no transaction and throws.
void Session::rollback() {
    sqlite::exec(db_.get(), "ROLLBACK");
}

sqlite3_stmt* Session::prepared(const std::string& sqliteText) {
    if (auto* found = statements_.find(sqliteText))
        return found->get();
    // The cache owns the statement and callers only borrow the pointer, which ends when the entry
    // is dropped. The persistent flag tells SQLite that the statement will be kept for long.
    return statements_.insert(sqliteText, sqlite::prepare(db_.get(), sqliteText, SQLITE_PREPARE_PERSISTENT))
        .get();
}

// Reads the offset anew for each statement that uses SYSDATE; 3600 puts the session an hour ahead
// of the machine clock, and with no such row the offset stays 0.
void Session::fixStatementTime() {
    auto statement = prepared("SELECT value FROM plantdb_setting WHERE name = 'clock_offset_seconds'");
    long long offset = 0;
    if (sqlite3_step(statement) == SQLITE_ROW)
        offset = sqlite3_column_int64(statement, 0);
    // Stepped to a row but not to its end, the statement would otherwise keep its read transaction
    // open.
    sqlite3_reset(statement);
    state_->statementTime = localNow(offset);
}

std::int64_t Session::runStatement(const dialect::Translation& translation, const Parameters& parameters,
                                   RowSink& rows) {
    const auto values = matchParameters(translation.parameters, parameters);
    if (translation.usesSysdate)
        fixStatementTime();
    sqlite3_stmt* statement = prepared(translation.sql);
    // Taken before binding, so that a failed bind is cleaned up too. throwError reads the
    // connection's message before the unwinding resets the statement.
    const ResetOnExit reset{statement};
    bindParameters(db_.get(), statement, translation.parameters, values);

    const bool isQuery = translation.kind == dialect::StatementKind::Query;
    // Sent before the first step, so that a query without rows still tells the sink its columns.
    if (isQuery)
        rows.columns(translation.columns);
    const std::size_t columnCount = translation.columns.size();
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(columnCount);
        for (std::size_t i = 0; i < columnCount; ++i) {
            row.push_back(readColumn(statement, static_cast<int>(i), translation.columns[i].type,
                                     state_->nls.decimalCharacter));
        }
        rows.row(std::move(row));
    }
    if (rc != SQLITE_DONE)
        sqlite::throwError(db_.get(), rc);
    // SQLite's change count is left over from the last INSERT, UPDATE or DELETE, and a query does
    // not reset it, hence the fixed 0.
    return isQuery ? 0 : sqlite3_changes64(db_.get());
}

// Evaluates each call's arguments just before its body runs, so a later call sees what an earlier
// one changed in state_. The parameters are matched once for the whole block.
void Session::runBlock(const dialect::Translation& translation, const Parameters& parameters) {
    const auto values = matchParameters(translation.parameters, parameters);
    for (const auto& call : translation.calls) {
        std::vector<Value> arguments;
        if (!call.argumentsQuery.empty()) {
            sqlite3_stmt* statement = prepared(call.argumentsQuery);
            const ResetOnExit reset{statement};
            bindParameters(db_.get(), statement, translation.parameters, values);
            const int rc = sqlite3_step(statement);
            if (rc != SQLITE_ROW)
                sqlite::throwError(db_.get(), rc);
            // A plain number type asks for no conversion: text stays text, and a stored date
            // reaches the routine as its day count, for example 1.5.
            const ColumnType untyped = ColumnType::number();
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                arguments.push_back(readColumn(statement, i, untyped, state_->nls.decimalCharacter));
            }
        }
        call.routine->body(*state_, arguments);
    }
}

// The name is looked up as the translation gives it, without the upper-casing a login gets. An
// unknown role and a wrong password get different errors here.
void Session::checkRole(const dialect::Translation& translation) {
    const auto hash = storedHash(db_.get(), "plantdb_role", translation.roleName);
    if (!hash)
        throw DatabaseError("ORA-01919", "role '" + translation.roleName + "' does not exist");
    if (!hash->matches(translation.rolePassword)) {
        throw DatabaseError("ORA-01979",
                            "missing or invalid password for role '" + translation.roleName + "'");
    }
}

}  // namespace plantdb
