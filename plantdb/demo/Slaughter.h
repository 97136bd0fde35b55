// The slaughter of the demo: lots with their purchase orders, animals with their SISBOV day
// records, chamber openings, both sides' pH readings, the destinations each side qualifies
// for and the anomalies recorded on the animals.
#pragma once

#include <vector>

#include "plantdb/demo/DemoRandom.h"
#include "plantdb/demo/SlaughterPlan.h"

struct sqlite3;

namespace plantdb::demo {

// Writes the planned openings and everything in them; the fixed registers must be written too
// (writeReferenceData) for the rows to join.
void writeSlaughter(sqlite3* db, const std::vector<PlannedOpening>& plan, DemoRandom& random);

}  // namespace plantdb::demo
