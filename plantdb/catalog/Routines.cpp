// The SQLite functions behind the plant's database functions (RoutineDef::sqliteName). Every call
// reads the connection's own tables, so a change in the data shows in the next call (the destination
// table is kept between calls and read again once the database has changed, DestinationTable.h; what a call
// reads of a slaughter record for the destination and the anomaly routines is kept by the same rule for the
// later calls on that record, KeptRecords.h).
// Where the data behind each routine is kept:
//
//   QUIRA.PKG_QUIRA.GET_EMPRESA     the session's company (SessionState::company), set by the
//                                   procedure SET_EMPRESA; NULL until then.
//   QUIRA.PERMISSAO_EMPRESA(c)      QUIRA.USUARIO_EMPRESA: one row (USUARIO, CODIGO_EMPRESA) per
//                                   company a database user may see; USUARIO is the upper-case
//                                   login, what USER returns.
//   QUIRA.DIFERENCA_DATA_HORA(a, b), QUIRA.HORAS(d)
//                                   arithmetic on day counts; no data.
//   ..PKG_DESTINO_ABATE.CONCATENA_DESTINO(r [, lado])
//                                   QUIRA_PEC.DESTINO_REGISTRO_ABATE: one row per slaughter record,
//                                   side ('A' or 'B') and destination that half carcass qualifies
//                                   for; SIGLA and PRIORIDADE come from QUIRA_PEC.DESTINO_ABATE.
//                                   A side with no destination of its own, of a carcass not
//                                   typified for rendering (QUIRA_PEC.TIPIFICACAO_GADO.GRAXARIA),
//                                   goes where any carcass may go: the plant's ordinary
//                                   destinations, active destinations of type 'P' that ask for no
//                                   traceability class and set no pH limit. The carcass as a whole
//                                   ('AB', or no side) qualifies for what both sides qualify for.
//   ..PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(r, ponto, com_descricao, distintas, lado)
//                                   QUIRA_PEC.HISTORICO_ANOMALIA: one row per anomaly recorded on a
//                                   slaughter record at a control point (PONTO_CONTROLE), on side
//                                   'A' or 'B' or on the whole carcass (BANDA NULL), listed in
//                                   ID_HISTORICO_ANOMALIA order; descriptions come from
//                                   QUIRA_PEC.MOTIVO_DESCLASSIFICACAO by CODIGO.
//   ..PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(l), PROPRIEDADE_RURAL_LOTE(l)
//                                   the lot's purchase order (LOTE_ABATE.ID_ORDEM_COMPRA_GADO) names
//                                   the producer (QUIRA_VEN.ENTIDADE by ID_ENTIDADE_PECUARISTA) and
//                                   the rural property (QUIRA_PEC.PROPRIEDADE_RURAL).
//
// A lookup that finds nothing gives NULL, as a function called from SQL does when its query
// raises NO_DATA_FOUND. Text results are never '' (NULL instead). Arguments of the wrong kind are
// refused with ORA-06502 naming the argument; every error carries the routine's name on a second
// line, as Oracle's error stack does. A fault of the file that a routine's own statement meets (a lock held
// too long, a damaged file, ...) keeps the code and the file's name the session's statements give it, so
// that ORA-00600 still means a fault of our own code.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plantdb/DatabaseError.h"
#include "plantdb/Sqlite.h"
#include "plantdb/catalog/DestinationTable.h"
#include "plantdb/catalog/KeptRecords.h"
#include "plantdb/catalog/PlantSchema.h"
#include "plantdb/catalog/RecordAnomalies.h"
#include "plantdb/dialect/functions/NumberFormat.h"

namespace plantdb::catalog {
namespace {

enum class Query : std::size_t {
    destinationsOfRecords,
    ordinaryCarcass,
    anomaliesOfRecords,
    describedAnomaliesOfRecords,
    producerOfLot,
    ruralPropertyOfLot,
    userCompany,
};
constexpr std::size_t queryCount = 7;

// A record's destinations are only the ids here: the kept DestinationTable gives their codes and order. Both
// sides at once, of the records from ?1 to ?2 (lastRecordReadWith), each record's side A before its side B,
// in the order of the key that finds them. Within a side the order does not matter: the routine orders them
// by priority and code, and two destinations equal in both print the same.
constexpr std::array<std::string_view, queryCount> queryTexts{
    R"(SELECT X.ID_REGISTRO_ABATE, X.BANDA, X.ID_DESTINO_ABATE
  FROM "QUIRA_PEC.DESTINO_REGISTRO_ABATE" X
 WHERE X.ID_REGISTRO_ABATE BETWEEN ?1 AND ?2
 ORDER BY X.ID_REGISTRO_ABATE, X.BANDA)",

    // Asked only of a record with a side that has no destination of its own (one in twenty on the demo's
    // busiest day): read with every record's ids, it would cost more than it saves. A typification that is
    // missing or not marked sends nothing to rendering.
    R"(SELECT 1
  FROM "QUIRA_PEC.REGISTRO_ABATE" R
  LEFT JOIN "QUIRA_PEC.TIPIFICACAO_GADO" T ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO
 WHERE R.ID_REGISTRO_ABATE = ?1 AND (T.GRAXARIA IS NULL OR T.GRAXARIA <> 1))",

    // Every side and the whole carcass: each call takes what it asks for (listedAnomalies). The codes alone,
    // as the report asks for them, and with their descriptions, read once a call asks for those; of the
    // records from ?1 to ?3 (lastRecordReadWith), each record's in ID_HISTORICO_ANOMALIA order.
    R"(SELECT A.ID_REGISTRO_ABATE, A.BANDA, A.CODIGO_ANOMALIA, NULL
  FROM "QUIRA_PEC.HISTORICO_ANOMALIA" A
 WHERE A.ID_REGISTRO_ABATE BETWEEN ?1 AND ?3 AND A.PONTO_CONTROLE = ?2 AND A.CODIGO_ANOMALIA IS NOT NULL
 ORDER BY A.ID_REGISTRO_ABATE, A.ID_HISTORICO_ANOMALIA)",

    R"(SELECT A.ID_REGISTRO_ABATE, A.BANDA, A.CODIGO_ANOMALIA, M.DESCRICAO
  FROM "QUIRA_PEC.HISTORICO_ANOMALIA" A
  LEFT JOIN "QUIRA_PEC.MOTIVO_DESCLASSIFICACAO" M ON M.CODIGO = A.CODIGO_ANOMALIA
 WHERE A.ID_REGISTRO_ABATE BETWEEN ?1 AND ?3 AND A.PONTO_CONTROLE = ?2 AND A.CODIGO_ANOMALIA IS NOT NULL
 ORDER BY A.ID_REGISTRO_ABATE, A.ID_HISTORICO_ANOMALIA)",

    R"(SELECT E.NOME
  FROM "QUIRA_PEC.LOTE_ABATE" L
  JOIN "QUIRA_PEC.ORDEM_COMPRA_GADO" O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  JOIN "QUIRA_VEN.ENTIDADE" E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PECUARISTA
 WHERE L.ID_LOTE_ABATE = ?1)",

    // Concatenated as Oracle's || does: a missing part counts as empty.
    R"(SELECT IFNULL(P.NOME, '') || ' - ' || IFNULL(P.MUNICIPIO, '') || '/' || IFNULL(P.UF, '')
  FROM "QUIRA_PEC.LOTE_ABATE" L
  JOIN "QUIRA_PEC.ORDEM_COMPRA_GADO" O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  JOIN "QUIRA_PEC.PROPRIEDADE_RURAL" P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
 WHERE L.ID_LOTE_ABATE = ?1)",

    R"(SELECT 1 FROM "QUIRA.USUARIO_EMPRESA" WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2)",
};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

enum class Side { a, b, both };

// What the destination routine read of a record. One block of ids for both sides, as a busy day keeps tens of
// thousands of records.
struct RecordDestinations {
    std::vector<double> ids;  // side A's, then side B's (Query::destinationsOfRecords)
    std::uint32_t sideACount = 0;
    std::optional<bool> ordinary;  // Query::ordinaryCarcass, once a call needed it

    std::span<const double> of(Side side) const {
        const std::span<const double> all(ids);
        return side == Side::a ? all.first(sideACount) : all.subspan(sideACount);
    }
};

// How many records the destination and the anomaly routines keep: the busiest day of the XL demo plant has
// some 70,000, each some hundred bytes.
constexpr std::size_t kKeptRecords = 131072;

// The anomalies are kept for one control point at a time: the report asks for "PH" alone.
struct KeptAnomalies {
    std::string point;
    KeptRecords<RecordAnomalies> records{kKeptRecords};
};

using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The routines' statements on one connection, prepared on first use and kept.
//
// SQLite refuses to close a connection while statements are left, and destroys the functions'
// user data only once it has closed; so the statements are finalized from the connection's close
// trace, which SQLite calls before that check. The destructor matters only when the functions
// are registered again on an open connection.
class RoutineContext {
public:
    RoutineContext(sqlite3* db, SessionState* session)
        : db_(db), session_(session), destinations_(db), keptDestinations_(kKeptRecords) {}

    SessionState& session() const { return *session_; }

    // The destination table as it is now.
    const DestinationTable& destinations() {
        destinations_.refresh();
        return destinations_;
    }

    sqlite3* db() const { return db_; }
    KeptRecords<RecordDestinations>& keptDestinations() { return keptDestinations_; }
    KeptAnomalies& keptAnomalies() { return keptAnomalies_; }

    sqlite3_stmt* statement(Query query) {
        const auto index = static_cast<std::size_t>(query);
        auto& kept = statements_[index];
        if (!kept) {
            const std::string_view text = queryTexts[index];
            sqlite3_stmt* raw = nullptr;
            const int rc = sqlite3_prepare_v3(db_, text.data(), static_cast<int>(text.size()),
                                              SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            kept.reset(raw);
            if (rc != SQLITE_OK)
                sqlite::throwError(db_, rc);
        }
        return kept.get();
    }

    void finalizeStatements() {
        for (auto& kept : statements_)
            kept.reset();
    }

private:
    sqlite3* db_;
    SessionState* session_;
    std::array<StatementPtr, queryCount> statements_;
    DestinationTable destinations_;
    KeptRecords<RecordDestinations> keptDestinations_;
    KeptAnomalies keptAnomalies_;
};

int finalizeOnClose(unsigned event, void* context, void*, void*) {
    if (event == SQLITE_TRACE_CLOSE)
        static_cast<RoutineContext*>(context)->finalizeStatements();
    return 0;
}

// One use of a kept statement. Reset and cleared afterwards, so that no read stays open between
// calls and the next call starts from unbound parameters.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void bind(int parameter, double value) { check(sqlite3_bind_double(statement_, parameter, value)); }
    // The text must outlive this use: the routines run once per row of a report, so SQLite is spared a
    // copy of every value.
    void bind(int parameter, std::string_view value) {
        check(sqlite3_bind_text(statement_, parameter, value.data(), static_cast<int>(value.size()),
                                SQLITE_STATIC));
    }

    bool nextRow() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW)
            return true;
        check(rc == SQLITE_DONE ? SQLITE_OK : rc);
        return false;
    }

    double number(int column) const { return sqlite3_column_double(statement_, column); }

    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

    // Whether the column holds this text, as SQLite's = compares a TEXT column with a text value.
    bool holdsText(int column, std::string_view value) const {
        if (sqlite3_column_type(statement_, column) != SQLITE_TEXT)
            return false;
        const auto* characters = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return std::string_view(characters,
                                static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) == value;
    }

    bool isNumber(int column) const {
        const int type = sqlite3_column_type(statement_, column);
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    }

    std::optional<std::string> text(int column) const {
        const auto* characters = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        if (characters == nullptr)
            return std::nullopt;
        return std::string(characters, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }

private:
    void check(int rc) const {
        if (rc != SQLITE_OK)
            sqlite::throwError(sqlite3_db_handle(statement_), rc);
    }

    sqlite3_stmt* statement_;
};

// The arguments of one call. NULL reads as "no value"; text given for a NUMBER parameter converts
// as Oracle converts it (with the session's decimal character); any other value of the wrong kind
// is refused, never converted into something that would run with another meaning.
class Arguments {
public:
    Arguments(int count, sqlite3_value** values, char decimalCharacter)
        : count_(count), values_(values), decimalCharacter_(decimalCharacter) {}

    int count() const { return count_; }

    std::optional<double> number(int index, std::string_view name) const {
        if (sqlite3_value_type(values_[index]) != SQLITE_TEXT)
            return numeric(index, name, "a number");
        const std::string value = *text(index, name);
        if (value.empty())
            return std::nullopt;
        const auto converted = dialect::Decimal::fromText(value, decimalCharacter_);
        if (!converted) {
            throw DatabaseError("ORA-06502",
                                "PL/SQL: numeric or value error: character to number conversion error");
        }
        return converted->toDouble();
    }

    // A DATE parameter: the day count.
    std::optional<double> date(int index, std::string_view name) const {
        return numeric(index, name, "a date");
    }

    std::optional<std::string> text(int index, std::string_view name) const {
        const auto value = textView(index, name);
        return value ? std::optional<std::string>(*value) : std::nullopt;
    }

    // The argument's text as SQLite holds it, valid while the call lasts.
    std::optional<std::string_view> textView(int index, std::string_view name) const {
        switch (sqlite3_value_type(values_[index])) {
            case SQLITE_NULL:
                return std::nullopt;
            case SQLITE_TEXT:
                return std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(values_[index])),
                                        static_cast<std::size_t>(sqlite3_value_bytes(values_[index])));
            default:
                refuse(index, name, "text");
        }
    }

    bool flag(int index, std::string_view name) const {
        const auto value = number(index, name);
        if (!value || (*value != 0 && *value != 1))
            refuse(index, name, "0 or 1");
        return *value == 1;
    }

    Side side(int index, std::string_view name) const {
        const auto value = textView(index, name);
        if (value == "A")
            return Side::a;
        if (value == "B")
            return Side::b;
        if (value == "AB")
            return Side::both;
        refuse(index, name, "'A', 'B' or 'AB'");
    }

private:
    std::optional<double> numeric(int index, std::string_view name, std::string_view expected) const {
        switch (sqlite3_value_type(values_[index])) {
            case SQLITE_NULL:
                return std::nullopt;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                return sqlite3_value_double(values_[index]);
            default:
                refuse(index, name, expected);
        }
    }

    [[noreturn]] static void refuse(int index, std::string_view name, std::string_view expected) {
        throw DatabaseError("ORA-06502", "PL/SQL: numeric or value error: argument " +
                                             std::to_string(index + 1) + " (" + std::string(name) +
                                             ") must be " + std::string(expected));
    }

    int count_;
    sqlite3_value** values_;
    char decimalCharacter_;
};

// The kind of a result follows the routine's declared type: NUMBER(1) is an integer, NUMBER
// without precision a double, VARCHAR2 text.
using Result = std::variant<Null, std::int64_t, double, std::string>;

Result joined(const std::vector<std::string>& items, std::string_view separator) {
    if (items.empty())
        return Null{};
    std::string text = items.front();
    for (std::size_t i = 1; i < items.size(); ++i)
        text.append(separator).append(items[i]);
    return text;
}

Result getEmpresa(RoutineContext& context, const Arguments&) {
    const auto& company = context.session().company;
    return company ? Result{*company} : Result{Null{}};
}

Result permissaoEmpresa(RoutineContext& context, const Arguments& arguments) {
    const auto company = arguments.number(0, "CODIGO");
    if (!company)
        return std::int64_t{0};
    StatementUse use(context.statement(Query::userCompany));
    use.bind(1, context.session().user);
    use.bind(2, *company);
    return std::int64_t{use.nextRow() ? 1 : 0};
}

Result diferencaDataHora(RoutineContext&, const Arguments& arguments) {
    const auto later = arguments.date(0, "DATA1");
    const auto earlier = arguments.date(1, "DATA2");
    if (!later || !earlier)
        return Null{};
    return *later - *earlier;
}

// Hours and minutes read as a number: 26 h 30 min is 26.30, so that the report prints "26:30".
Result horas(RoutineContext&, const Arguments& arguments) {
    const auto days = arguments.number(0, "DIAS");
    if (!days)
        return Null{};
    const double minutes = std::round(std::abs(*days) * 24 * 60);
    if (!(minutes < 1e15))
        throw DatabaseError("ORA-01426", "numeric overflow");
    const auto wholeMinutes = static_cast<std::int64_t>(minutes);
    // Dividing the exact integer 2630 by 100 gives the double nearest 26.3; adding 0.3 to 26 may not.
    const double value = static_cast<double>(wholeMinutes / 60 * 100 + wholeMinutes % 60) / 100;
    // A span of a few seconds before rounds to 0, never to a negative zero that could print as "-0".
    return *days < 0 && value > 0 ? -value : value;
}

bool isOrdinaryCarcass(RoutineContext& context, double record) {
    StatementUse use(context.statement(Query::ordinaryCarcass));
    use.bind(1, record);
    return use.nextRow();
}

// How many records one read of the destination or the anomaly routine takes when a call asks for a record
// kept for neither: the report's statements ask for the records of each chamber opening one after another,
// whose ids follow one another, so one statement over the next ids spares the statements of the calls that
// follow.
constexpr double kRecordsReadTogether = 64;

// The last id of the records a read for `record` takes: the next whole ids after a whole one, the record
// alone otherwise.
double lastRecordReadWith(double record) {
    return std::floor(record) == record ? record + (kRecordsReadTogether - 1) : record;
}

// Keeps what one read from `first` to `last` gave of each record but `first`, whose entry the caller
// completes and keeps: a whole id the read gave no row for has nothing of its own; a record already kept
// stays as kept (a call may have completed it).
template <typename Entry>
void keepRead(KeptRecords<Entry>& kept, std::optional<unsigned> version, double first, double last,
              std::map<double, Entry>& read) {
    for (auto& [id, entry] : read) {
        if (id != first && kept.find(version, id) == nullptr)
            kept.keep(version, id, std::move(entry));
    }
    for (double id = first + 1; id <= last; ++id) {
        if (!read.contains(id) && kept.find(version, id) == nullptr)
            kept.keep(version, id, Entry{});
    }
}

// The destinations of `record`, read with those of the records after it (lastRecordReadWith), which are kept.
RecordDestinations readDestinations(RoutineContext& context, std::optional<unsigned> version, double record) {
    const double last = lastRecordReadWith(record);
    std::map<double, RecordDestinations> read;
    {
        StatementUse use(context.statement(Query::destinationsOfRecords));
        use.bind(1, record);
        use.bind(2, last);
        // Side A's rows come before side B's.
        while (use.nextRow()) {
            if (!use.isNumber(0) || !use.isNumber(2))
                continue;
            RecordDestinations& destinations = read[use.number(0)];
            if (use.holdsText(1, "A")) {
                destinations.ids.push_back(use.number(2));
                ++destinations.sideACount;
            } else if (use.holdsText(1, "B")) {
                destinations.ids.push_back(use.number(2));
            }
        }
    }
    for (auto& [id, destinations] : read)
        destinations.ids.shrink_to_fit();
    RecordDestinations asked = std::move(read[record]);
    keepRead(context.keptDestinations(), version, record, last, read);
    return asked;
}

// In the plant's order. A destination the table does not hold, or holds without a code, is left out. The
// entries point into `table`, which the caller reads once for the whole call: a refresh in between could
// read it again and move every entry.
std::vector<const Destination*> destinationsOfSide(RoutineContext& context, const DestinationTable& table,
                                                   double record, RecordDestinations& read, Side side) {
    std::vector<const Destination*> own;
    for (const double id : read.of(side)) {
        if (const Destination* destination = table.find(id))
            own.push_back(destination);
    }
    std::stable_sort(own.begin(), own.end(),
                     [](const Destination* a, const Destination* b) { return byPriority(*a, *b); });
    if (!own.empty())
        return own;
    if (!read.ordinary)
        read.ordinary = isOrdinaryCarcass(context, record);
    if (!*read.ordinary)
        return own;
    for (const Destination& destination : table.ordinary())
        own.push_back(&destination);
    return own;
}

Result concatenaDestino(RoutineContext& context, const Arguments& arguments) {
    const auto record = arguments.number(0, "ID_REGISTRO_ABATE");
    const Side side = arguments.count() > 1 ? arguments.side(1, "LADO") : Side::both;
    if (!record)
        return Null{};
    const DestinationTable& table = context.destinations();
    const std::optional<unsigned> version = committedDataVersion(context.db());
    std::optional<RecordDestinations> readNow;
    RecordDestinations* read = context.keptDestinations().find(version, *record);
    if (read == nullptr)
        read = &readNow.emplace(readDestinations(context, version, *record));
    std::vector<const Destination*> found =
        destinationsOfSide(context, table, *record, *read, side == Side::both ? Side::a : side);
    if (side == Side::both) {
        const std::vector<const Destination*> sideB =
            destinationsOfSide(context, table, *record, *read, Side::b);
        std::erase_if(found, [&](const Destination* d) {
            return std::none_of(sideB.begin(), sideB.end(), [&](const Destination* b) { return *b == *d; });
        });
    }
    if (readNow)
        context.keptDestinations().keep(version, *record, std::move(*readNow));
    if (found.empty())
        return Null{};
    std::string siglas = found.front()->sigla;
    for (std::size_t i = 1; i < found.size(); ++i)
        siglas.append(", ").append(found[i]->sigla);
    return siglas;
}

// The anomalies of `record` at `point`, read with those of the records after it (lastRecordReadWith), which
// are kept in `kept`; with the descriptions, the record alone, as a call asks for them of one record.
RecordAnomalies readAnomalies(RoutineContext& context, KeptRecords<RecordAnomalies>& kept,
                              std::optional<unsigned> version, double record, std::string_view point,
                              bool withDescription) {
    const double last = withDescription ? record : lastRecordReadWith(record);
    std::map<double, RecordAnomalies> read;
    {
        StatementUse use(context.statement(withDescription ? Query::describedAnomaliesOfRecords
                                                           : Query::anomaliesOfRecords));
        use.bind(1, record);
        use.bind(2, point);
        use.bind(3, last);
        while (use.nextRow()) {
            if (!use.isNumber(0))
                continue;
            const Banda banda = use.isNull(1)           ? Banda::wholeCarcass
                                : use.holdsText(1, "A") ? Banda::a
                                : use.holdsText(1, "B") ? Banda::b
                                                        : Banda::other;
            read[use.number(0)].anomalies.push_back(RecordedAnomaly{banda, *use.text(2), use.text(3)});
        }
    }
    // Read with the descriptions, the read holds the record alone.
    RecordAnomalies asked = std::move(read[record]);
    asked.described = withDescription;
    keepRead(kept, version, record, last, read);
    return asked;
}

Result concatenaAnomaliasPontoCtrl(RoutineContext& context, const Arguments& arguments) {
    const auto record = arguments.number(0, "ID_REGISTRO_ABATE");
    const auto point = arguments.textView(1, "PONTO");
    const bool withDescription = arguments.flag(2, "COM_DESCRICAO");
    const bool distinct = arguments.flag(3, "DISTINTAS");
    const Side side = arguments.side(4, "LADO");
    if (!record || !point)
        return Null{};
    const std::optional<Banda> banda =
        side == Side::both ? std::nullopt : std::optional(side == Side::a ? Banda::a : Banda::b);
    KeptAnomalies& kept = context.keptAnomalies();
    if (kept.point != *point)
        kept = KeptAnomalies{std::string(*point)};
    const std::optional<unsigned> version = committedDataVersion(context.db());
    if (RecordAnomalies* anomalies = kept.records.find(version, *record)) {
        if (withDescription && !anomalies->described)
            *anomalies = readAnomalies(context, kept.records, version, *record, *point, true);
        return joined(listedAnomalies(anomalies->anomalies, banda, withDescription, distinct), ",");
    }
    RecordAnomalies read = readAnomalies(context, kept.records, version, *record, *point, withDescription);
    Result listed = joined(listedAnomalies(read.anomalies, banda, withDescription, distinct), ",");
    kept.records.keep(version, *record, std::move(read));
    return listed;
}

Result lotText(RoutineContext& context, const Arguments& arguments, Query query) {
    const auto lot = arguments.number(0, "ID_LOTE");
    if (!lot)
        return Null{};
    StatementUse use(context.statement(query));
    use.bind(1, *lot);
    if (!use.nextRow())
        return Null{};
    const auto text = use.text(0);
    return text ? Result{*text} : Result{Null{}};
}

Result nomePecuaristaLote(RoutineContext& context, const Arguments& arguments) {
    return lotText(context, arguments, Query::producerOfLot);
}

Result propriedadeRuralLote(RoutineContext& context, const Arguments& arguments) {
    return lotText(context, arguments, Query::ruralPropertyOfLot);
}

using Implementation = Result (*)(RoutineContext&, const Arguments&);

struct NamedImplementation {
    std::string_view sqliteName;
    Implementation implementation;
};

constexpr std::array implementations{
    NamedImplementation{"quira_pkg_quira_get_empresa", getEmpresa},
    NamedImplementation{"quira_permissao_empresa", permissaoEmpresa},
    NamedImplementation{"quira_diferenca_data_hora", diferencaDataHora},
    NamedImplementation{"quira_horas", horas},
    NamedImplementation{"quira_pec_pkg_destino_abate_concatena_destino", concatenaDestino},
    NamedImplementation{"quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl",
                        concatenaAnomaliasPontoCtrl},
    NamedImplementation{"quira_pec_pkg_lote_abate_nome_pecuarista_lote", nomePecuaristaLote},
    NamedImplementation{"quira_pec_pkg_lote_abate_propriedade_rural_lote", propriedadeRuralLote},
};

Implementation implementationOf(const RoutineDef& routine) {
    for (const auto& named : implementations) {
        if (named.sqliteName == routine.sqliteName)
            return named.implementation;
    }
    throw DatabaseError(
        "ORA-06508", "PL/SQL: could not find program unit being called: \"" + routine.qualifiedName + "\"");
}

// The user data of one registered function (one name and argument count).
struct Registration {
    std::shared_ptr<RoutineContext> context;
    Implementation implementation;
    std::string routineName;
};

void destroyRegistration(void* registration) {
    delete static_cast<Registration*>(registration);
}

void setResult(sqlite3_context* call, const Result& result) {
    if (const auto* whole = std::get_if<std::int64_t>(&result)) {
        sqlite3_result_int64(call, *whole);
    } else if (const auto* real = std::get_if<double>(&result)) {
        sqlite3_result_double(call, *real);
    } else if (const auto* text = std::get_if<std::string>(&result); text && !text->empty()) {
        sqlite3_result_text(call, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_result_null(call);
    }
}

void reportError(sqlite3_context* call, const std::string& error, const std::string& routineName) {
    const std::string text = error + "\nORA-06512: at \"" + routineName + "\"";
    sqlite3_result_error(call, text.data(), static_cast<int>(text.size()));
}

// No exception may cross SQLite's C frames: each becomes the function's error.
void callRoutine(sqlite3_context* call, int count, sqlite3_value** values) {
    const auto& registration = *static_cast<const Registration*>(sqlite3_user_data(call));
    try {
        setResult(call, registration.implementation(
                            *registration.context,
                            Arguments(count, values, registration.context->session().nls.decimalCharacter)));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(call);
    } catch (const DatabaseError& error) {
        reportError(call, error.what(), registration.routineName);
    } catch (const std::exception& error) {
        reportError(call, std::string("ORA-00600: internal error code, arguments: [") + error.what() + "]",
                    registration.routineName);
    }
}

}  // namespace

void registerRoutines(sqlite3* db, SessionState* state, const Catalog& catalog) {
    const auto context = std::make_shared<RoutineContext>(db, state);
    for (const auto& routine : catalog.routines()) {
        if (routine.isProcedure)
            continue;
        const Implementation implementation = implementationOf(routine);
        for (int count = routine.minArguments; count <= routine.maxArguments; ++count) {
            auto registration =
                std::make_unique<Registration>(Registration{context, implementation, routine.qualifiedName});
            // SQLite destroys the user data itself when the registration fails.
            const int rc = sqlite3_create_function_v2(db, routine.sqliteName.c_str(), count, SQLITE_UTF8,
                                                      registration.release(), callRoutine, nullptr, nullptr,
                                                      destroyRegistration);
            if (rc != SQLITE_OK)
                sqlite::throwError(db, rc);
        }
    }
    // The registered functions keep the context alive; with none, the trace would outlive it.
    if (context.use_count() > 1)
        sqlite3_trace_v2(db, SQLITE_TRACE_CLOSE, finalizeOnClose, context.get());
}

}  // namespace plantdb::catalog
