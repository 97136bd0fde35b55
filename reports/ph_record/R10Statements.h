// The statement texts the R10 form completes at run time: the lot and chamber pick statements, which carry
// the company and the slaughter date as text, and the detail statement with its opening and chamber tests
// turned into literal id lists. Plain functions of plain values, so the test corpus assembles exactly what
// the form sends.
#pragma once

#include <string>
#include <string_view>

namespace r10::ph_record {

// The one quoting helper for text that a user typed and that enters a statement's text: enclosed in single
// quotes, each single quote inside doubled.
std::string quotedLiteral(std::string_view text);

// The lot pick: the lots of `company` whose lot date is `dateText` (the date edit's text, quoted here),
// leaving out those staged under key 4.
std::string lotPickStatement(std::string_view company, std::string_view dateText);

// The chamber pick: the chambers of `company` opened on `dateText` ("dd/mm/yyyy", quoted here), leaving out
// those staged under key 1.
std::string chamberPickStatement(std::string_view company, std::string_view dateText);

// The detail statement as a run sends it: every " = :Id_Historico_Abertura_Camara", compared without regard
// to case, becomes " IN (openings)", then every " = :id_camara" becomes " IN (chambers)". The lists are
// integers joined by "," and come from the master rows, never from the user.
std::string detailStatement(std::string_view openings, std::string_view chambers);

// Every occurrence of `from` in `text`, compared without regard to (ASCII) case, replaced by `to`.
std::string replaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to);

}  // namespace r10::ph_record
