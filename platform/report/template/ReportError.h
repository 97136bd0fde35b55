// Errors raised by the report engine: a template that cannot be printed as written, a field a pipeline does
// not have, a display format outside the supported syntax, an archive that cannot be read.
#pragma once

#include <stdexcept>
#include <string>

namespace r10::report {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace r10::report
