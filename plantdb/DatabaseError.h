// The one error type of the embedded database: an Oracle-style code and message, with the
// position in the statement text when the error belongs to a place in it.
#pragma once

#include <stdexcept>
#include <string>

namespace plantdb {

class DatabaseError : public std::runtime_error {
public:
    // code like "ORA-00942"; message like "table or view does not exist"; line and column 1-based, 0 when
    // unknown.
    DatabaseError(std::string code, std::string message, int line = 0, int column = 0);

    const std::string& code() const { return code_; }
    const std::string& message() const { return message_; }
    int line() const { return line_; }
    int column() const { return column_; }

private:
    std::string code_;
    std::string message_;
    int line_;
    int column_;
};

}  // namespace plantdb
