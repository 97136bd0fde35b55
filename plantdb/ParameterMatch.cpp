/*
 * Brings the caller's parameter names to one key form, then uses it both to collect the
 * date-valued ones and to place each value at its name's index in the statement, refusing unknown
 * parameters before missing ones.
 */
#include "plantdb/ParameterMatch.h"

#include <string_view>
#include <unordered_map>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/Token.h"

namespace plantdb {
namespace {

std::string parameterKey(std::string_view name) {
    // At most one colon goes: ":plant" and "Plant" both become PLANT.
    if (!name.empty() && name.front() == ':')
        name.remove_prefix(1);
    return dialect::upperAscii(name);
}

}  // namespace

dialect::DateParameters dateParameters(const Parameters& parameters) {
    dialect::DateParameters dates;
    for (const auto& parameter : parameters) {
        if (std::holds_alternative<DateTime>(parameter.value))
            dates.insert(parameterKey(parameter.name));
    }
    return dates;
}

std::vector<const Value*> matchParameters(const std::vector<std::string>& names,
                                          const Parameters& parameters) {
    std::unordered_map<std::string_view, std::size_t> number;
    number.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        number.emplace(names[i], i);
    std::vector<const Value*> values(names.size(), nullptr);
    for (const auto& parameter : parameters) {
        const auto found = number.find(parameterKey(parameter.name));
        if (found == number.end())
            throw DatabaseError("ORA-01036", "illegal variable name/number (" + parameter.name + ")");
        // Points into the caller's parameters, which must outlive the result; of "a" and ":A"
        // given together, the later wins.
        values[found->second] = &parameter.value;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A null pointer means never given, whatever a given value holds.
        if (values[i] == nullptr)
            throw DatabaseError("ORA-01008", "not all variables bound (:" + names[i] + ")");
    }
    return values;
}

}  // namespace plantdb
