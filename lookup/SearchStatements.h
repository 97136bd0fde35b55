// The lines by which the lookup dialogs wrap a caller's statement. The two marker comments
// tell the search and the title click where to put their lines.
#pragma once

#include <string_view>

namespace r10::lookup::sql {

inline constexpr std::string_view WhereMarker = "/* Clausula WHERE */";
inline constexpr std::string_view OrderByMarker = "/* Clausula ORDER BY */";

// Multi-selection dialog (MontaSqlBase): these, the caller's statement between the first two.
inline constexpr std::string_view MultiSelectionStart = "SELECT T.*  FROM (";
inline constexpr std::string_view MultiSelectionEnd = ") T ";

// Single-selection dialog (Open).
inline constexpr std::string_view SingleSelectionStart = "SELECT * FROM (";
inline constexpr std::string_view SingleSelectionEnd = ")";
inline constexpr std::string_view OrderByPrefix = "ORDER BY ";

// The search line: "WHERE ", the column expression, a blank and the condition, whose value is bound
// to the parameter below.
inline constexpr std::string_view WherePrefix = "WHERE ";
inline constexpr std::string_view SearchParameter = "P1";

// The status filter line, after the ORDER BY marker (which the multi-selection dialog never follows
// with an ORDER BY clause): " AND ", the status column, then one of these.
inline constexpr std::string_view StatusAnd = " AND ";
inline constexpr std::string_view StatusActive = " = 1 ";
inline constexpr std::string_view StatusInactive = " = 0 ";

}  // namespace r10::lookup::sql
