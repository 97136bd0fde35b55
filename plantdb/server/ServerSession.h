// A session on the plant's PostgreSQL server: one login (a server role), the plant's rights once the
// server's role gate has let the session through, the language settings and the company kept by the
// server for the session, and the session's own staging table. Statements are the plug-in's Oracle
// dialect, translated for the server with Oracle's meaning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plantdb/DatabaseSession.h"
#include "plantdb/TranslationCache.h"
#include "plantdb/server/PgConnection.h"

namespace plantdb::server {

class ServerSession final : public DatabaseSession {
public:
    // Logs in on the server that conninfo names (a libpq connection text or URI without a password). The
    // login is an Oracle user name: case does not matter. Errors as PgConnection's.
    ServerSession(const std::string& conninfo, const std::string& user, const std::string& password);

    using DatabaseSession::execute;
    std::int64_t execute(std::string_view statement, const Parameters& parameters, RowSink& rows) override;
    std::vector<std::string> parameterNames(std::string_view statement) override;

private:
    std::int64_t runStatement(const dialect::Translation& translation, const Parameters& parameters,
                              RowSink& rows);
    void runBlock(const dialect::Translation& translation, const Parameters& parameters);
    void setRole(const dialect::Translation& translation);

    PgConnection connection_;
    TranslationCache translations_;
    // Known here too so that a statement on a plant table is refused as Oracle refuses it before the role
    // is on; the server refuses it by itself in any case (the gate).
    bool roleEnabled_ = false;
};

}  // namespace plantdb::server
