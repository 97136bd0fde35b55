// Copies the rows of every persistent plant table from an embedded plant database (SQLite) to the
// server's plant tables, one COPY per table, so that a plant generated once reads the same on both.
#pragma once

#include "plantdb/catalog/Catalog.h"
#include "plantdb/server/PgConnection.h"

struct sqlite3;

namespace plantdb::server {

// Runs in the server connection's current transaction; source is not changed. DATE day counts become
// timestamps to the second, numbers keep the shortest text that reads back as the same value.
void copyPlantRows(sqlite3* source, PgConnection& target, const catalog::Catalog& catalog);

}  // namespace plantdb::server
