/*
 * Turns one option word into a typed database parameter and compares parameter names.
 * parseParameterOption cuts the word at its first equals sign, splits a type off the name, and
 * picks the conversion by that type. Both public functions drop a leading colon through
 * withoutColon, so either spelling of a name leads to the same parameter.
 */
#include "tools/r10/ParameterOption.h"

#include <charconv>
#include <cstdio>

#include "tools/r10/CommandLine.h"

namespace r10::tools {
namespace {

std::string_view withoutColon(std::string_view name) {
    if (!name.empty() && name.front() == ':')
        name.remove_prefix(1);
    return name;
}

template <typename Number>
Number parseNumber(std::string_view text, const std::string& option) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: `12x` stops at the x and is refused, as is a number out of
    // range for the type.
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw UsageError("not a number in --param " + option);
    }
    return value;
}

plantdb::DateTime parseDate(std::string_view text, const std::string& option) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    char rest = 0;
    const std::string copy(text);
    const int fields = std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &day, &month, &year, &hour,
                                   &minute, &second, &rest);
    // The field count tells the forms apart: 3 is a date alone, 5 adds hours and minutes
    // (`05/03/2024 14:30`), 6 adds seconds. 4 is an hour without minutes, and 7 means a character
    // is left over at the end.
    const bool valid = (fields == 3 || fields == 5 || fields == 6) && month >= 1 && month <= 12 && day >= 1 &&
                       day <= 31 && hour < 24 && minute < 60 && second < 60;
    if (!valid)
        throw UsageError("not a date (dd/mm/yyyy [hh:mm[:ss]]) in --param " + option);
    const auto date = plantdb::DateTime::fromParts(year, month, day, hour, minute, second);
    // `31/04/2024` passes the range test above; it is refused when the built date does not come
    // back with the same day.
    if (date.parts().day != day)
        throw UsageError("no such day in --param " + option);
    return date;
}

}  // namespace

plantdb::Parameter parseParameterOption(std::string_view option) {
    const std::string whole(option);
    // Only the first equals sign separates, so `a=b=c` gives the name `a` and the value `b=c`.
    const auto equals = option.find('=');
    if (equals == std::string_view::npos || equals == 0)
        throw UsageError("--param needs NAME=VALUE: " + whole);
    std::string_view name = option.substr(0, equals);
    const std::string_view value = option.substr(equals + 1);
    std::string_view type = "text";
    // The search starts at 1 to pass over a leading colon: `:day:date` splits into `:day` and
    // `date`, while `:day` alone keeps the type text.
    if (const auto colon = name.find(':', 1); colon != std::string_view::npos) {
        type = name.substr(colon + 1);
        name = name.substr(0, colon);
    }
    plantdb::Parameter parameter{std::string(withoutColon(name)), plantdb::Null{}};
    if (parameter.name.empty())
        throw UsageError("--param needs a name: " + whole);
    // Returning before the type is looked at lets `n:int=` give Null instead of failing as a
    // number.
    if (value.empty())
        return parameter;
    if (type == "text") {
        parameter.value = std::string(value);
    } else if (type == "int") {
        parameter.value = parseNumber<std::int64_t>(value, whole);
    } else if (type == "float") {
        parameter.value = parseNumber<double>(value, whole);
    } else if (type == "date") {
        parameter.value = parseDate(value, whole);
    } else {
        throw UsageError("unknown parameter type '" + std::string(type) + "' in --param " + whole);
    }
    return parameter;
}

bool sameParameterName(std::string_view a, std::string_view b) {
    a = withoutColon(a);
    b = withoutColon(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only a to z, independent of the locale; other bytes must match exactly.
        const auto upper = [](char c) {
            return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        };
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

}  // namespace r10::tools
