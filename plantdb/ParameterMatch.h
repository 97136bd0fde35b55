// The caller's named parameters matched to a translated statement's, as every engine's session binds them.
#pragma once

#include <string>
#include <vector>

#include "plantdb/Value.h"
#include "plantdb/dialect/Translation.h"

namespace plantdb {

// The parameters bound as dates, as the translation types them.
dialect::DateParameters dateParameters(const Parameters& parameters);

// The value of each of the statement's parameter names (upper case, without ':'), matched without regard
// to case and to a leading ':'. ORA-01036 for a parameter the statement does not have, ORA-01008 for one
// of the statement's that is not given.
std::vector<const Value*> matchParameters(const std::vector<std::string>& names,
                                          const Parameters& parameters);

}  // namespace plantdb
