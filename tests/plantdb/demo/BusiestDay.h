// The busiest day's chamber openings on the main line, read back from a loaded demo database so
// that the tests can check the slaughter plan (active cooling chambers only, as the report lists them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plantdb/Value.h"

struct sqlite3;

namespace plantdb::demo {

struct DemoOpening {
    std::int64_t id;           // ID_HISTORICO_ABERTURA_CAMARA
    std::int64_t chamberCode;  // CODIGO_CAMARA
    std::string chamber;       // number " - " description, as the report prints it
    bool maturacao;
    DateTime closing;
    DateTime opening;
    std::int64_t readings;
};

// The openings of line kMainLine on busiestSlaughterDay() in a loaded demo database, ordered by
// chamber as the report orders them, then by opening id.
std::vector<DemoOpening> busiestDayOpenings(sqlite3* db);

}  // namespace plantdb::demo
