/*
 * Completes the SQL templates of U_RMapaRegistroPHV6Sql.h as strings; nothing is sent to a
 * database here. The two pick statements are joined from fixed pieces around the company and the
 * quoted date. The detail statement comes from two passes of replaceIgnoringCase, each putting an
 * id list in place of a parameter test.
 */
#include "reports/ph_record/R10Statements.h"

#include <algorithm>
#include <initializer_list>

#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"

namespace r10::ph_record {
namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lowerAscii);
    return result;
}

std::string concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

}  // namespace

std::string quotedLiteral(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    quoted += '\'';
    return quoted;
}

std::string lotPickStatement(std::string_view company, std::string_view dateText) {
    // The string from quotedLiteral is a temporary, but it lives until the whole call is done, so
    // concat's view of it stays valid.
    return concat({sql::PesquisaLoteInicio, company, sql::PesquisaLoteData, quotedLiteral(dateText),
                   sql::PesquisaLoteFim});
}

std::string chamberPickStatement(std::string_view company, std::string_view dateText) {
    return concat({sql::PesquisaCamaraInicio, company, sql::PesquisaCamaraData, quotedLiteral(dateText),
                   sql::PesquisaCamaraFim});
}

std::string detailStatement(std::string_view openings, std::string_view chambers) {
    const std::string text = replaceIgnoringCase(sql::Q_RelatorioItem, " = :Id_Historico_Abertura_Camara",
                                                 concat({" IN (", openings, ")"}));
    return replaceIgnoringCase(text, " = :id_camara", concat({" IN (", chambers, ")"}));
}

std::string replaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to) {
    // Lowering maps each byte to one byte, so a position found in the lowered copy is the same
    // position in `text`, whose own case is kept.
    const std::string haystack = lowered(text);
    const std::string pattern = lowered(from);
    std::string result;
    std::size_t start = 0;
    for (auto found = haystack.find(pattern); found != std::string::npos;
         found = haystack.find(pattern, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        // The search goes on behind the match in the source, so text just put in is not searched
        // again.
        start = found + pattern.size();
    }
    result.append(text.substr(start));
    return result;
}

}  // namespace r10::ph_record
