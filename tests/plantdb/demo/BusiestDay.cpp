/*
 * Lists one day's chamber openings of one line from a SQLite demo database, as DemoOpening
 * records. The query is prepared, given its line and day, and stepped to the end, and a failed
 * prepare or step is thrown with SQLite's own message. Columns are read by position, so the select
 * list and the record built from it must change together.
 */
#include "tests/plantdb/demo/BusiestDay.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

#include "plantdb/demo/DemoData.h"

namespace plantdb::demo {
namespace {

// Each quoted table name, dot included, is a single SQLite identifier, not a schema and a table.
// ORDER BY 3 sorts by the joined chamber text.
constexpr const char* kOpenings = R"(
SELECT H.ID_HISTORICO_ABERTURA_CAMARA, C.CODIGO_CAMARA, C.NUMERO_CAMARA || ' - ' || C.DESCRICAO, H.MATURACAO,
       H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA,
       (SELECT COUNT(*) FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM" I
         WHERE I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA)
  FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA" H
  JOIN "QUIRA_MAT.CAMARA" C ON C.ID_CAMARA = H.ID_CAMARA
 WHERE H.ID_LINHA_PRODUCAO = ?1 AND H.DATA_ABATE = ?2 AND C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'
 ORDER BY 3, 1)";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

[[noreturn]] void fail(sqlite3* db) {
    throw std::runtime_error(std::string("demo data: cannot list the busiest day's openings: ") +
                             sqlite3_errmsg(db));
}

}  // namespace

std::vector<DemoOpening> busiestDayOpenings(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, kOpenings, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        fail(db);
    }
    // Owns the statement from here on, so it is finalized even when fail throws.
    const std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
    sqlite3_bind_int64(raw, 1, kMainLine);
    sqlite3_bind_double(raw, 2, busiestSlaughterDay().days);
    std::vector<DemoOpening> openings;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(raw)) == SQLITE_ROW) {
        openings.push_back({sqlite3_column_int64(raw, 0), sqlite3_column_int64(raw, 1),
                            reinterpret_cast<const char*>(sqlite3_column_text(raw, 2)),
                            sqlite3_column_int(raw, 3) == 1, DateTime{sqlite3_column_double(raw, 4)},
                            DateTime{sqlite3_column_double(raw, 5)}, sqlite3_column_int64(raw, 6)});
    }
    // The loop also ends on an error, and a partial list must not be returned as complete.
    if (stepped != SQLITE_DONE) {
        fail(db);
    }
    return openings;
}

}  // namespace plantdb::demo
