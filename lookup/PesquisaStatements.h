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

// The search line: "WHERE ", the column expression, a blank and the condition, whose value is bound
// to the parameter below.
inline constexpr std::string_view WherePrefixo = "WHERE ";
inline constexpr std::string_view ParametroPesquisa = "P1";

// The status filter line, after the ORDER BY marker (which the multi-selection dialog never follows
// with an ORDER BY clause): " AND ", the status column, then one of these.
inline constexpr std::string_view SituacaoE = " AND ";
inline constexpr std::string_view SituacaoAtivos = " = 1 ";
inline constexpr std::string_view SituacaoInativos = " = 0 ";

}  // namespace r10::lookup::sql
