// A session on the plant's PostgreSQL server: one login (a server role), the plant's rights once the
// server's role gate has let the session through, the language settings and the company kept by the
// server for the session, and the session's own staging table. Statements are the plug-in's Oracle
// dialect, translated for the server with Oracle's meaning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plantdb/TranslatingSession.h"
#include "plantdb/server/PgConnection.h"

namespace plantdb::server {

class ServerSession final : public TranslatingSession {
public:
    // Logs in on the server that conninfo names (a libpq connection text or URI without a password). The
    // login is an Oracle user name: case does not matter. Errors as PgConnection's.
    ServerSession(const std::string& conninfo, const std::string& user, const std::string& password);

private:
    std::int64_t runStatement(const dialect::Translation& translation, const Parameters& parameters,
                              RowSink& rows) override;
    void runBlock(const dialect::Translation& translation, const Parameters& parameters) override;
    // The server refuses a statement on a plant table by itself, too, until its role gate has let the
    // session through.
    void checkRole(const dialect::Translation& translation) override;

    PgConnection connection_;
};

}  // namespace plantdb::server
