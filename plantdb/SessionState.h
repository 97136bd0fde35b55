// What the database keeps per session: who is logged in, the national-language
// settings and the company chosen by the company package.
#pragma once

#include <optional>
#include <string>

namespace plantdb {

struct NlsSettings {
    std::string dateFormat = "DD-MON-RR";  // NLS_DATE_FORMAT, Oracle's default for a new session
    char decimalCharacter = '.';           // NLS_NUMERIC_CHARACTERS, first character
    char groupCharacter = ',';             // NLS_NUMERIC_CHARACTERS, second character
};

struct SessionState {
    std::string user;  // upper-case login name, what USER returns
    std::optional<double>
        company;  // set by QUIRA.PKG_QUIRA.SET_EMPRESA; GET_EMPRESA returns it (NULL until set)
    NlsSettings nls;
    double statementTime = 0;  // SYSDATE of the running statement (day count), fixed for the whole statement
};

}  // namespace plantdb
