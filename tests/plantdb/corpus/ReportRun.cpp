/*
 * Runs the steps of a report print against a plant session so that tests can check each statement.
 * Filters are staged as keyed lists, and flags saying which lists are in use are returned as
 * parameters. The ids in the master's rows are then written into the detail statement. The legend
 * step queries the anomalies under the same filters and stages what it finds under keys 5 and 6.
 * The steps share state through the session, so one session must serve the whole run, with the
 * filters staged first.
 */
#include "tests/plantdb/corpus/ReportRun.h"

#include <cmath>
#include <sstream>
#include <variant>

#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"
#include "tests/plantdb/corpus/CorpusSupport.h"

namespace r10::test::corpus {
namespace {

namespace sql = r10::ph_record::sql;

// An empty list means that the filter is off, not that nothing matches.
std::int64_t flag(const std::vector<plantdb::Value>& list) {
    return list.empty() ? 0 : 1;
}

std::int64_t wholeNumber(const plantdb::Value& value) {
    // A double is rounded, so 1001.0 gives 1001. Null or text makes std::get throw.
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return *integer;
    return std::llround(std::get<double>(value));
}

// The values of one master column as the report writes them: plain integers joined by ",".
std::string idList(const plantdb::ResultSet& master, const std::string& column) {
    const auto names = columnNames(master);
    std::size_t position = 0;
    // at() throws when the column is missing, which also ends the search.
    while (names.at(position) != column) {
        ++position;
    }
    std::string list;
    for (const auto& row : master.rows) {
        if (!list.empty())
            list += ',';
        list += std::to_string(wholeNumber(row.at(position)));
    }
    return list;
}

// Splits an anomaly list at commas; the codes of the fixture hold no blanks or quotes.
std::vector<std::string> anomalyCodes(const std::string& text) {
    // "PHA,HEM" gives PHA and HEM; an empty text gives no codes.
    std::vector<std::string> codes;
    std::istringstream stream(text);
    for (std::string code; std::getline(stream, code, ',');) {
        codes.push_back(code);
    }
    return codes;
}

void gravaClausulaIn(plantdb::Session& session, std::int64_t key, const plantdb::Value& text) {
    session.execute(sql::gravaClausulaIn, {{"CHAVE", key}, {"HABILITACAO", text}, {"QTDE", 1.0}});
}

}  // namespace

plantdb::Parameters stageReportFilters(plantdb::Session& session, double linha,
                                       const plantdb::DateTime& dataAbate, const ReportFilters& filters) {
    stageList(session, 2, filters.camaras);
    stageList(session, 4, filters.lotes);
    stageList(session, 3, filters.destinos);
    return {{"ID_LINHA_PRODUCAO", linha},
            {"DATA_ABATE", dataAbate},
            {"SITUACAO", filters.situacao},
            {"FILTRARCAMARA", flag(filters.camaras)},
            {"FILTRARPROCEDENCIA", flag(filters.destinos)},
            {"FILTRARLOTE", flag(filters.lotes)}};
}

std::string detailStatement(const plantdb::ResultSet& master) {
    // Needs at least one master row, since without rows both lists would be empty text.
    return detailAsRun(idList(master, "ID_HISTORICO_ABERTURA_CAMARA"), idList(master, "ID_CAMARA"));
}

plantdb::Parameters detailParameters(const ReportFilters& filters) {
    return {{"FILTRARPROCEDENCIA", flag(filters.destinos)},
            {"FILTRARLOTE", flag(filters.lotes)},
            {"SITUACAO", filters.situacao}};
}

plantdb::Parameters openingParameters(double idHistorico, double idCamara) {
    return {{"Id_Historico_Abertura_Camara", idHistorico}, {"id_camara", idCamara}};
}

plantdb::Parameters openingParameters(double idHistorico, double idCamara, const ReportFilters& filters) {
    auto parameters = openingParameters(idHistorico, idCamara);
    for (auto& parameter : detailParameters(filters)) {
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

void preparaLegendas(plantdb::Session& session, const plantdb::Parameters& masterParameters) {
    // Both keys are staged empty first, so the legends reflect only the rows read below.
    stageList(session, 5, {});
    stageList(session, 6, {});
    const auto anomalias = session.execute(sql::Q_Anomalias, masterParameters);
    for (const auto& row : anomalias.rows) {
        // Runs once per half carcass, so the same destination can be staged several times.
        gravaClausulaIn(session, 5, row.at(1));
        // A null list adds nothing to key 6, though its destination is already staged.
        if (const auto* text = std::get_if<std::string>(&row.at(0))) {
            for (const auto& code : anomalyCodes(*text)) {
                gravaClausulaIn(session, 6, code);
            }
        }
    }
}

}  // namespace r10::test::corpus
