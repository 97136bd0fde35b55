/*
 * Filters a record's anomalies by side and, if asked, by repeated code, keeping their order and
 * turning each into its text.
 */
#include "plantdb/catalog/RecordAnomalies.h"

#include <algorithm>

namespace plantdb::catalog {

std::vector<std::string> listedAnomalies(const std::vector<RecordedAnomaly>& anomalies,
                                         std::optional<Banda> side, bool withDescription, bool distinct) {
    // Points into the caller's anomalies, which outlive this call, so no code is copied.
    std::vector<const std::string*> codes;
    std::vector<std::string> items;
    for (const RecordedAnomaly& anomaly : anomalies) {
        if (side && anomaly.banda != *side && anomaly.banda != Banda::wholeCarcass)
            continue;
        // Runs after the side test, so a code skipped on the other side does not hide its later
        // entry on this one.
        if (distinct && std::any_of(codes.begin(), codes.end(),
                                    [&](const std::string* code) { return *code == anomaly.code; }))
            continue;
        codes.push_back(&anomaly.code);
        items.push_back(withDescription && anomaly.description ? anomaly.code + " - " + *anomaly.description
                                                               : anomaly.code);
    }
    return items;
}

}  // namespace plantdb::catalog
