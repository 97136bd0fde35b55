/*
 * Keeps the destination rows in memory in two forms: a map by id for single lookups and a sorted
 * list of the ordinary ones. A caller runs refresh first, which compares data versions and reloads
 * both through one query when it cannot prove them current. Until that first refresh, lookups find
 * nothing.
 */
#include "plantdb/catalog/DestinationTable.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "plantdb/Sqlite.h"

namespace plantdb::catalog {
namespace {

// The NUMBER columns hold numbers; anything else could never equal a number in SQLite's comparison.
constexpr std::string_view kDestinations = R"(SELECT D.SIGLA, D.ID_DESTINO_ABATE, D.PRIORIDADE,
       D.TIPO_DESTINO = 'P' AND D.ATIVO = 1
   AND D.CLASSIFICACAO_RASTREABILIDADE IS NULL
   AND D.MINIMO_PH IS NULL AND D.LIMITE_PH IS NULL
   AND D.MINIMO_PH_MATURADO IS NULL AND D.LIMITE_PH_MATURADO IS NULL
  FROM "QUIRA_PEC.DESTINO_ABATE" D
 WHERE D.SIGLA IS NOT NULL AND TYPEOF(D.ID_DESTINO_ABATE) IN ('integer', 'real'))";

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

}  // namespace

bool byPriority(const Destination& a, const Destination& b) {
    if (a.prioridade != b.prioridade) {
        // Two absent priorities compare equal above, so here exactly one is absent: 5 sorts before
        // none, and none before none falls through to the sigla.
        if (!a.prioridade || !b.prioridade)
            return a.prioridade.has_value();
        return *a.prioridade < *b.prioridade;
    }
    return a.sigla < b.sigla;
}

std::optional<unsigned> committedDataVersion(sqlite3* db) {
    unsigned version = 0;
    if (sqlite3_txn_state(db, "main") == SQLITE_TXN_READ &&
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK)
        return version;
    return std::nullopt;
}

void DestinationTable::refresh() {
    const std::optional<unsigned> version = committedDataVersion(db_);
    // Two empty optionals compare equal, so without the first test an unknown version would pass
    // for an unchanged one.
    if (version && readAtVersion_ == version)
        return;
    // A read that fails half way must not pass for the table.
    readAtVersion_.reset();
    read();
    readAtVersion_ = version;
}

// The pointer leads into the map, so it holds only until a refresh that reads again.
const Destination* DestinationTable::find(double id) const {
    const auto found = withCode_.find(id);
    return found == withCode_.end() ? nullptr : &found->second;
}

void DestinationTable::read() {
    sqlite3_stmt* raw = nullptr;
    const int prepared =
        sqlite3_prepare_v2(db_, kDestinations.data(), static_cast<int>(kDestinations.size()), &raw, nullptr);
    // Owns the statement before the check below, so that every throw from here on still finalizes
    // it.
    const std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(raw);
    if (prepared != SQLITE_OK)
        sqlite::throwError(db_, prepared);
    withCode_.clear();
    ordinary_.clear();
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        Destination destination{std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                                            static_cast<std::size_t>(sqlite3_column_bytes(raw, 0))),
                                sqlite3_column_double(raw, 1),
                                sqlite3_column_type(raw, 2) == SQLITE_NULL
                                    ? std::nullopt
                                    : std::optional(sqlite3_column_double(raw, 2))};
        // A NULL in TIPO_DESTINO or ATIVO can make the whole condition NULL, which
        // sqlite3_column_int gives as 0: such a row stays findable by id but is not ordinary.
        if (sqlite3_column_int(raw, 3) == 1)
            ordinary_.push_back(destination);
        withCode_.emplace(destination.id, std::move(destination));
    }
    if (rc != SQLITE_DONE)
        sqlite::throwError(db_, rc);
    std::stable_sort(ordinary_.begin(), ordinary_.end(), byPriority);
}

}  // namespace plantdb::catalog
