/*
 * Builds a table of named SQL texts, each with the statement kind it is expected to be. Constants
 * that are whole statements are copied as they are, while those kept in pieces are first completed
 * by the helpers here with sample values, such as company 7 and the date 15/12/2026. The lot and
 * chamber picks are assembled first, because they stand both as statements of their own and as the
 * inner query of the selection dialogs. The wrappers join their pieces with line breaks, so
 * positions in the result depend on the order and number of the pieces.
 */
#include "Corpus.h"

#include <string_view>

#include "core/SessionStatements.h"
#include "lookup/PesquisaStatements.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"

namespace plantdb::dialect::test {
namespace {

namespace report = r10::ph_record::sql;
namespace session = r10::core::sql;
namespace lookup = r10::lookup::sql;

// The break goes in before a line, and only once there is text, so the result neither starts nor
// ends with an added one. Empty lines at the front vanish, later ones stay: "", "a", "", "b" gives
// a, an empty line and b.
std::string joinLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

// The filter form completes the pick statements with the company code and the quoted date.
std::string lotPick() {
    // The first piece is made a std::string because string_view has no + of its own to start the
    // chain. The apostrophes around the date belong to the inserted text, as the date goes in as
    // an SQL literal and not as a parameter.
    return std::string(report::PesquisaLoteInicio) + "7" + std::string(report::PesquisaLoteData) +
           "'15/12/2026'" + std::string(report::PesquisaLoteFim);
}

std::string chamberPick() {
    return std::string(report::PesquisaCamaraInicio) + "7" + std::string(report::PesquisaCamaraData) +
           "'15/12/2026'" + std::string(report::PesquisaCamaraFim);
}

// The multi-selection dialog as it opens, before any search.
std::string multiSelectionBase(std::string_view pick) {
    return joinLines({lookup::BaseReportInicio, pick, lookup::BaseReportFim, lookup::MarcadorWhere,
                      lookup::MarcadorOrderBy});
}

// The multi-selection dialog after a search with the status filter on "Ativos".
std::string multiSelectionSearch(std::string_view pick) {
    // The status filter comes last, after the order marker, and begins with AND, so it depends on
    // the WHERE line placed before it. multiSelectionBase has no such line and therefore leaves
    // the filter out as well.
    return joinLines({lookup::BaseReportInicio, pick, lookup::BaseReportFim, lookup::MarcadorWhere,
                      R"(WHERE UPPER("Destino") LIKE :P1)", lookup::MarcadorOrderBy, " AND ATIVO = 1 "});
}

// The single-selection dialog after a search and a click on a column title.
std::string singleSelectionSearch(std::string_view pick) {
    // The list holds views, and the last one looks into a temporary string. That is sound because
    // the temporary lives until the return expression is complete, and joinLines has copied the
    // text by then.
    return joinLines({lookup::BaseInicio, pick, lookup::BaseFim, lookup::MarcadorWhere,
                      R"(WHERE UPPER("Destino") LIKE :P1)", lookup::MarcadorOrderBy,
                      std::string(lookup::OrderByPrefixo) + R"("Destino")"});
}

// The report run turns the detail's id tests into lists of the fetched openings and chambers.
std::string replaceAllIgnoringCase(std::string text, std::string_view from, std::string_view to) {
    // Changes ASCII letters only and keeps the length, so an offset found in the upper-case copy
    // is also valid in the original text. Bytes of accented letters pass through unchanged.
    auto upper = [](std::string s) {
        for (char& c : s) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        return s;
    };
    const std::string needle = upper(std::string(from));
    // The upper-case copy is made anew for each search, since a replacement of another length
    // shifts what follows. The pattern must not be empty: an empty one matches at any position and
    // the loop would not end.
    for (std::size_t at = upper(text).find(needle); at != std::string::npos;
         at = upper(text).find(needle, at)) {
        text.replace(at, from.size(), to);
        // Continues after the inserted text, so a replacement that contains the pattern is not
        // replaced again.
        at += to.size();
    }
    return text;
}

// The two replacements run one after the other, the second on the result of the first. Each
// pattern starts with the blank before the equals sign, and each replacement brings that blank
// back, so the column name stays apart from IN. Both lists repeat their last id, which keeps a
// list with duplicates in the corpus.
std::string detailAsRun() {
    std::string text = replaceAllIgnoringCase(std::string(report::Q_RelatorioItem),
                                              " = :Id_Historico_Abertura_Camara", " IN (11,12,12)");
    return replaceAllIgnoringCase(text, " = :id_camara", " IN (3,4,4)");
}

}  // namespace

// The names identify the entries and the kind is the expected outcome for each text. A new
// statement needs all three.
std::vector<CorpusStatement> corpusStatements() {
    const std::string lot = lotPick();
    const std::string chamber = chamberPick();
    // Q_RelatorioItem is listed twice, once with its parameters and once with the id lists put in
    // their place. The three InsereClausulaIn entries share their first and third lines and differ
    // only in the middle one.
    return {
        {"Q_LinhaProducao", std::string(report::Q_LinhaProducao), StatementKind::Query},
        {"Q_DataEmissao", std::string(report::Q_DataEmissao), StatementKind::Query},
        {"PesquisaDestino", std::string(report::PesquisaDestino), StatementKind::Query},
        {"PesquisaLote", lot, StatementKind::Query},
        {"PesquisaCamara", chamber, StatementKind::Query},
        {"Q_Relatorio", std::string(report::Q_Relatorio), StatementKind::Query},
        {"Q_RelatorioItem", std::string(report::Q_RelatorioItem), StatementKind::Query},
        {"Q_RelatorioItemAsRun", detailAsRun(), StatementKind::Query},
        {"gravaClausulaIn", std::string(report::gravaClausulaIn), StatementKind::Insert},
        {"Q_Lotes", std::string(report::Q_Lotes), StatementKind::Query},
        {"Q_Total", std::string(report::Q_Total), StatementKind::Query},
        {"Q_Legenda", std::string(report::Q_Legenda), StatementKind::Query},
        {"Q_Anomalias", std::string(report::Q_Anomalias), StatementKind::Query},
        {"qLegendaAnomalias", std::string(report::qLegendaAnomalias), StatementKind::Query},
        {"SetRole", std::string(session::SetRolePrefix) + "segredo", StatementKind::SetRole},
        {"SetNlsParameters", std::string(session::SetNlsParameters), StatementKind::Block},
        {"SetEmpresa", std::string(session::SetEmpresa), StatementKind::Block},
        {"DataHoraServidor", std::string(session::DataHoraServidor), StatementKind::Query},
        {"LogotipoEmpresa", joinLines({session::LogotipoEmpresaLinha1, session::LogotipoEmpresaLinha2}),
         StatementKind::Query},
        {"LimpaClausulaIn", std::string(session::LimpaClausulaIn), StatementKind::Delete},
        {"InsereClausulaInNumero",
         joinLines({session::InsereClausulaInLinha1, session::InsereClausulaInNumero,
                    session::InsereClausulaInLinha3}),
         StatementKind::Insert},
        {"InsereClausulaInData",
         joinLines({session::InsereClausulaInLinha1, session::InsereClausulaInData,
                    session::InsereClausulaInLinha3}),
         StatementKind::Insert},
        {"InsereClausulaInCaracter",
         joinLines({session::InsereClausulaInLinha1, session::InsereClausulaInCaracter,
                    session::InsereClausulaInLinha3}),
         StatementKind::Insert},
        {"MultiSelectionBase", multiSelectionBase(report::PesquisaDestino), StatementKind::Query},
        {"MultiSelectionDestino", multiSelectionSearch(report::PesquisaDestino), StatementKind::Query},
        {"MultiSelectionLote", multiSelectionSearch(lot), StatementKind::Query},
        {"MultiSelectionCamara", multiSelectionSearch(chamber), StatementKind::Query},
        {"SingleSelectionDestino", singleSelectionSearch(report::PesquisaDestino), StatementKind::Query},
        {"SingleSelectionCamara", singleSelectionSearch(chamber), StatementKind::Query},
    };
}

}  // namespace plantdb::dialect::test
