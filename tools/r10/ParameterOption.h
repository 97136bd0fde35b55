// --param NAME[:TYPE]=VALUE of r10 sql: a named, typed parameter.
#pragma once

#include <string>
#include <string_view>

#include "plantdb/Value.h"

namespace r10::tools {

// TYPE is int, float, date (dd/mm/yyyy [hh:mm[:ss]]) or text (the default). An empty VALUE is
// NULL. A malformed option is a UsageError.
plantdb::Parameter parseParameterOption(std::string_view option);

// Parameter names match without regard to case and with or without the leading ':'.
bool sameParameterName(std::string_view a, std::string_view b);

}  // namespace r10::tools
