// The lines by which the lookup dialogs wrap a caller's statement. The two marker comments
// tell the search and the title click where to put their lines.
#pragma once

#include <string_view>

namespace r10::lookup::sql {

inline constexpr std::string_view MarcadorWhere = "/* Clausula WHERE */";
inline constexpr std::string_view MarcadorOrderBy = "/* Clausula ORDER BY */";

// Multi-selection dialog (MontaSqlBase): these, the caller's statement between the first two.
inline constexpr std::string_view BaseReportInicio = "SELECT T.*  FROM (";
inline constexpr std::string_view BaseReportFim = ") T ";

// Single-selection dialog (Open).
inline constexpr std::string_view BaseInicio = "SELECT * FROM (";
inline constexpr std::string_view BaseFim = ")";
inline constexpr std::string_view OrderByPrefixo = "ORDER BY ";

}  // namespace r10::lookup::sql
