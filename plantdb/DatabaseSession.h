// One login on a plant database, whichever engine answers it: the embedded file (Session) or the
// plant's server. Statements are texts of the plug-in's Oracle dialect with Oracle's meaning on
// both; every statement commits by itself. Errors are DatabaseError with the Oracle-style message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/RowSink.h"
#include "plantdb/Value.h"

namespace plantdb {

class DatabaseSession {
public:
    virtual ~DatabaseSession() = default;
    DatabaseSession(const DatabaseSession&) = delete;
    DatabaseSession& operator=(const DatabaseSession&) = delete;

    // Runs one statement (query, INSERT/UPDATE/DELETE, BEGIN ... END; block, SET ROLE) with named
    // parameters, handing a query's columns and then each row to rows as they are read, so that memory
    // does not grow with the result. Returns the rows an INSERT, UPDATE or DELETE changed, 0 for other
    // statements. rows is not owned; what it throws ends the statement and leaves here.
    virtual std::int64_t execute(std::string_view statement, const Parameters& parameters, RowSink& rows) = 0;

    // The same with the whole result at once.
    ResultSet execute(std::string_view statement, const Parameters& parameters = {});

    // The distinct parameter names of a statement, upper case, in order of first use.
    virtual std::vector<std::string> parameterNames(std::string_view statement) = 0;

protected:
    DatabaseSession() = default;
};

}  // namespace plantdb
