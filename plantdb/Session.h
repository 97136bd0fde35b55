// A session of the embedded database: one login on a plant database file, with its own role state,
// language settings, company and private staging table.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "plantdb/DatabaseSession.h"
#include "plantdb/LruCache.h"
#include "plantdb/SessionState.h"
#include "plantdb/Sqlite.h"
#include "plantdb/TranslationCache.h"
#include "plantdb/Value.h"

namespace plantdb {

class Session final : public DatabaseSession {
public:
    // Prepared statements kept per session, by SQLite text; the least recently used go first.
    static constexpr std::size_t kPreparedCapacity = 256;

    // Logs in; a wrong user or password is ORA-01017; a file that is no plant database is refused as
    // Database::open says.
    Session(const std::string& databasePath, const std::string& user, const std::string& password);
    ~Session() override;

    using DatabaseSession::execute;
    std::int64_t execute(std::string_view statement, const Parameters& parameters, RowSink& rows) override;
    std::vector<std::string> parameterNames(std::string_view statement) override;

    // An explicit transaction: the statements up to commit() are written together, and rollback() undoes
    // them. Without one every statement commits by itself. Errors are DatabaseError.
    void startTransaction();
    void commit();
    void rollback();

    const SessionState& state() const { return *state_; }

private:
    sqlite3_stmt* prepared(const std::string& sqliteText);
    std::int64_t runStatement(const dialect::Translation& translation, const Parameters& parameters,
                              RowSink& rows);
    void runBlock(const dialect::Translation& translation, const Parameters& parameters);
    void setRole(const dialect::Translation& translation);
    void fixStatementTime();

    std::unique_ptr<SessionState> state_;  // registered with the connection's functions: stable address
    sqlite::ConnectionPtr db_;
    TranslationCache translations_;
    LruCache<sqlite::StatementPtr> statements_;
};

}  // namespace plantdb
