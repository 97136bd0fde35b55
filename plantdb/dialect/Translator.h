// Translates statement texts of the plug-in's Oracle dialect into statements of the embedded SQLite
// database or of the PostgreSQL server that run with Oracle's meaning, on the tables and routines
// of the plant catalog.
//
// Pipeline: Tokenizer -> Parser (AST) -> Binder (names, scopes, types, Oracle column names,
// star expansion) -> the engine's rewrites (one Oracle rule each) -> the engine's printer.
#pragma once

#include <string_view>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/Translation.h"

namespace plantdb::dialect {

// Throws DatabaseError naming the construct and its line and column when the text is not
// valid or uses something outside the supported dialect; never guesses. The translation holds for
// the parameters named in dates bound as dates and the others bound as anything but dates.
Translation translate(std::string_view oracleText, const catalog::Catalog& catalog,
                      const DateParameters& dates = {}, Engine engine = Engine::Sqlite);

}  // namespace plantdb::dialect
