// Statement texts that the session container and the shared database routines send.
#pragma once

#include <string_view>

namespace r10::core::sql {

// The role the session enables with the role password of the plug-in's configuration (see
// plantdb::setRoleStatement).
inline constexpr std::string_view Role = "QUIRA_USER";
inline constexpr std::string_view SetNlsParameters = "BEGIN QUIRA.SET_NLS_PARAMETERS; END;";
// :empresa bound as a floating-point number.
inline constexpr std::string_view SetEmpresa = "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;";

inline constexpr std::string_view DataHoraServidor = R"SQL(SELECT SYSDATE "Data" FROM DUAL)SQL";

// Two lines.
inline constexpr std::string_view LogotipoEmpresaLinha1 = "SELECT LOGOTIPO FROM QUIRA_FIS.EMPRESA";
inline constexpr std::string_view LogotipoEmpresaLinha2 =
    " WHERE CODIGO_EMPRESA = QUIRA.PKG_QUIRA.GET_EMPRESA";

// :Chave bound as an integer.
inline constexpr std::string_view LimpaClausulaIn = "DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave";

// Three lines; the middle one follows the kind of the value bound to :DADOS.
inline constexpr std::string_view InsereClausulaInLinha1 = "INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , ";
inline constexpr std::string_view InsereClausulaInNumero = "NUMERO ) ";
inline constexpr std::string_view InsereClausulaInData = "DATA )";
inline constexpr std::string_view InsereClausulaInCaracter = "CARACTER ) ";
inline constexpr std::string_view InsereClausulaInLinha3 = "VALUES ( :CHAVE , :DADOS )";

}  // namespace r10::core::sql
