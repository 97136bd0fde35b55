// A session of the embedded database: one login on a plant database file, with its own role state,
// language settings, company and private staging table.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "plantdb/LruCache.h"
#include "plantdb/SessionState.h"
#include "plantdb/Sqlite.h"
#include "plantdb/TranslatingSession.h"
#include "plantdb/Value.h"

namespace plantdb {

class Session final : public TranslatingSession {
public:
    // Prepared statements kept per session, by SQLite text; the least recently used go first.
    static constexpr std::size_t kPreparedCapacity = 256;

    // Logs in; a wrong user or password is ORA-01017; a file that is no plant database is refused as
    // Database::open says.
    Session(const std::string& databasePath, const std::string& user, const std::string& password);
    ~Session() override;

    // An explicit transaction: the statements up to commit() are written together, and rollback() undoes
    // them. Without one every statement commits by itself. Errors are DatabaseError.
    void startTransaction();
    void commit();
    void rollback();

    const SessionState& state() const { return *state_; }

private:
    std::int64_t runStatement(const dialect::Translation& translation, const Parameters& parameters,
                              RowSink& rows) override;
    void runBlock(const dialect::Translation& translation, const Parameters& parameters) override;
    void checkRole(const dialect::Translation& translation) override;
    sqlite3_stmt* prepared(const std::string& sqliteText);
    void fixStatementTime();

    std::unique_ptr<SessionState> state_;  // registered with the connection's functions: stable address
    sqlite::ConnectionPtr db_;
    LruCache<sqlite::StatementPtr> statements_;
};

}  // namespace plantdb
