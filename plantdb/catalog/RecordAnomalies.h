// A slaughter record's anomalies at one control point, read once for the anomaly routine, and the list that
// each of its calls on the record asks for, made from them as the routine's statement would select it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plantdb::catalog {

// Where an anomaly was recorded: on side A, on side B, on the whole carcass (BANDA NULL), or on something
// else that no side's list takes.
enum class Banda { a, b, wholeCarcass, other };

struct RecordedAnomaly {
    Banda banda;
    std::string code;
    std::optional<std::string> description;  // MOTIVO_DESCLASSIFICACAO.DESCRICAO of the code
};

// A record's anomalies at one control point, in ID_HISTORICO_ANOMALIA order.
struct RecordAnomalies {
    std::vector<RecordedAnomaly> anomalies;
    bool described = false;  // read with the descriptions
};

// The items of one side's list, from a record's anomalies in ID_HISTORICO_ANOMALIA order (side A or B: its
// own and the whole carcass's; none: every anomaly, as 'AB' asks), each "code - description" when
// descriptions are asked for and the code has one; with distinct, a code listed once, where it first appears.
std::vector<std::string> listedAnomalies(const std::vector<RecordedAnomaly>& anomalies,
                                         std::optional<Banda> side, bool withDescription, bool distinct);

}  // namespace plantdb::catalog
