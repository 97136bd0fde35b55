// The report's run as it reaches the database: filters staged and bound, the master, the
// detail statement rewritten with the master's openings, the legend codes staged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plantdb/Session.h"
#include "plantdb/Value.h"

namespace r10::test::corpus {

struct ReportFilters {
    std::int64_t situacao = 2;               // 0 "Conforme", 1 "Não Conforme", 2 "Todas"
    std::vector<plantdb::Value> camaras{};   // chamber codes, key 2
    std::vector<plantdb::Value> lotes{};     // lot numbers, key 4
    std::vector<plantdb::Value> destinos{};  // destination codes, key 3
};

// Stages chambers, lots and destinations in the report's order and returns the six master
// parameters, typed as the report binds them.
plantdb::Parameters stageReportFilters(plantdb::Session& session, double linha,
                                       const plantdb::DateTime& dataAbate, const ReportFilters& filters);

// The detail statement as designed, with its opening and chamber tests turned into the lists of
// the master's rows.
std::string detailStatement(const plantdb::ResultSet& master);
plantdb::Parameters detailParameters(const ReportFilters& filters);

// Opening and chamber parameters of one master row, as the print-time statements bind them.
plantdb::Parameters openingParameters(double idHistorico, double idCamara);
plantdb::Parameters openingParameters(double idHistorico, double idCamara, const ReportFilters& filters);

// Keys 5 and 6 rebuilt from Q_Anomalias, as the report does before each legend.
void preparaLegendas(plantdb::Session& session, const plantdb::Parameters& masterParameters);

}  // namespace r10::test::corpus
