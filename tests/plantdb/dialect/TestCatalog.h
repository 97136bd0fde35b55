// A small catalog for the translator's tests: a few plant tables with their declared types,
// DUAL, the session-private staging table and a handful of routines.
#pragma once

#include "plantdb/catalog/Catalog.h"

namespace plantdb::dialect::test {

const catalog::Catalog& testCatalog();

}  // namespace plantdb::dialect::test
