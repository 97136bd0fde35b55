/*
 * Turns a slaughter plan into database rows: purchase orders, lots, animal documents, slaughter
 * records, chamber openings, readings, qualifications and anomalies. writeSlaughter counts the
 * main block's carcasses and hands the plan to SlaughterWriter, which goes through openings, then
 * carcasses, then sides, carrying the current lot and the running numbers along. Lot and opening
 * rows are inserted after the carcasses that refer to them, because their totals and end times are
 * known only then. Openings of one company and day must be adjacent in the plan, since a change of
 * either restarts the daily numbers. The order of the random draws is part of the result for a
 * given seed.
 */
#include "plantdb/demo/Slaughter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/demo/AnimalDraw.h"
#include "plantdb/demo/PhRules.h"
#include "plantdb/demo/ReferenceData.h"
#include "plantdb/demo/RowInserter.h"

namespace plantdb::demo {
namespace {

// Spaces the readings within an opening and sets the end of its collection: 50 readings take 300
// seconds.
constexpr int kSecondsPerReading = 6;
constexpr std::array<char, 2> kSideLetters{'A', 'B'};

// A plant slaughters a day's cattle in a few dozen lots, however many head the day brings: the lot
// numbers of a day stay within the two digits the report prints them in.
constexpr int kLotsPerDay = 30;
// Keeps lots from shrinking on quiet days: 300 carcasses over 30 lots would average 10, so 28 is
// used and the day simply gets fewer lots.
constexpr int kSmallestAverageLot = 28;

// SISBOV codes the state of the animal's herd with its IBGE number.
const char* ibgeStateCode(std::string_view uf) {
    if (uf == "SC") {
        return "42";
    }
    if (uf == "PR") {
        return "41";
    }
    if (uf == "MT") {
        return "51";
    }
    // A property in a further state needs its code added above, or the first ear tag from that
    // state ends the load here.
    throw std::out_of_range("demo data: no IBGE code for the state " + std::string(uf));
}

// The pattern may use int conversions only. With a single conversion b is ignored, and text beyond
// 63 characters is cut off.
std::string formatted(const char* pattern, int a, int b = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

// A moment counted in seconds from the slaughter day's midnight, composed of whole days and the
// second of the day as DateTime::fromParts composes them, so that the stored value is the one the
// same date-time written out in parts gives.
DateTime atSecond(DateTime midnight, long long second) {
    // Second 100800 splits into one whole day and 14400 seconds, so it becomes 04:00 on the day
    // after midnight's date. Times past the slaughter day are normal here, as chambers open 20
    // hours or more after closing.
    const double wholeDays = static_cast<double>(second / 86400);
    return DateTime{midnight.days + wholeDays + static_cast<double>(second % 86400) / 86400.0};
}

// The lot being filled. It lives in memory until closeLot, because the row needs the final count,
// which can be below planned when the day or line changes first. destination is an index into
// demoDestinations(), not an id.
struct OpenLot {
    std::int64_t id;
    std::int64_t order;
    int sequence;
    int planned;
    int count = 0;
    std::size_t destination;
    const char* uf;  // of the rural property the cattle come from
};

// What the carcasses of one opening share, and what they report back: writeSide advances readings,
// and the first carcass sets firstLotDestination. writeOpening uses both for the opening's row
// once the carcasses are done.
struct OpeningContext {
    std::int64_t id;
    std::int64_t company;
    DateTime day;
    long long closingSecond;          // from the day's midnight
    long long collectionStartSecond;  // likewise
    bool maturacao;
    const char* login;
    int readings = 0;
    std::optional<std::size_t> firstLotDestination;
};

// Writes the plan opening by opening, in slaughter order, and keeps the running numbers that make
// the rows join: ids, and the lot, slaughter and day numbers that restart for each company and day.
class SlaughterWriter {
public:
    SlaughterWriter(sqlite3* db, DemoRandom& random, int mainCarcasses);
    void write(const std::vector<PlannedOpening>& plan);

private:
    void writeOpening(const PlannedOpening& planned, int position, int lineDayCount, int mainIndex,
                      int dayCarcasses);
    void writeCarcass(OpeningContext& opening, Animal animal);
    void openLotIfNeeded(std::int64_t line, std::int64_t company, int dayIndex, int dayCarcasses);
    void closeLot();
    const DemoPerson& drawEmployee();
    std::int64_t writeDia(DateTime day);
    std::string sisbovEarTag();
    void writeSide(OpeningContext& opening, std::int64_t record, int side, int ph,
                   const std::optional<std::string>& result, std::size_t origin);
    void writeQualifications(std::int64_t record, int side, int ph, std::size_t origin, bool maturacao);
    void writeAnomalies(const OpeningContext& opening, std::int64_t record, const Animal& animal,
                        const std::array<std::optional<std::string>, 2>& results,
                        const std::array<std::size_t, 2>& origins);
    void writeAnomaly(std::int64_t record, const char* point, std::optional<int> side, const char* code,
                      DateTime when);
    std::optional<Feature> forcedFeatureAt(int mainCarcass) const;

    // Held by reference, so the writer continues the caller's random sequence and leaves it
    // advanced.
    DemoRandom& random_;
    int mainCarcasses_;
    // Counts carcasses across all main block openings, not per opening, to match the positions
    // that forcedFeatureAt computes.
    int mainCarcassIndex_ = 0;

    RowInserter ordem_, lote_, dia_, registro_, abertura_, item_, destinoRegistro_, anomalia_;
    // These ids run on through the whole load and are not reset with the day, so each stays unique
    // in its table.
    std::int64_t nextOrder_ = 1, nextLot_ = 1, nextDia_ = 1, nextRecord_ = 1, nextOpening_ = 1, nextItem_ = 1,
                 nextAnomaly_ = 1;

    // State of the company's slaughter day in progress.
    int dayIndex_ = -1;
    std::int64_t company_ = 0;
    std::int64_t lotLine_ = 0;
    int lotSequence_ = 0;
    int slaughterSequence_ = 0;
    int dayNumber_ = 0;
    // Not reset with the day: a company's order numbers go on rising through the whole plan.
    std::map<std::int64_t, int> orderNumbers_;  // last purchase order number per company
    std::optional<OpenLot> lot_;
};

// The column lists fix the order of values in the matching insert calls, so change both together.
// The opening table takes its columns from the catalog instead, which must therefore contain that
// table.
SlaughterWriter::SlaughterWriter(sqlite3* db, DemoRandom& random, int mainCarcasses)
    : random_(random),
      mainCarcasses_(mainCarcasses),
      ordem_(db, "QUIRA_PEC.ORDEM_COMPRA_GADO",
             {"ID_ORDEM_COMPRA_GADO", "CODIGO_EMPRESA", "NUMERO_ORDEM", "ID_ENTIDADE_PECUARISTA",
              "ID_PROPRIEDADE_RURAL", "DATA_COMPRA"}),
      lote_(db, "QUIRA_PEC.LOTE_ABATE",
            {"ID_LOTE_ABATE", "ID_ORDEM_COMPRA_GADO", "SEQUENCIA", "DATA", "ID_DESTINO_ABATE",
             "QUANTIDADE_ANIMAIS"}),
      dia_(db, "QUIRA_PEC.DIA", {"ID_DIA", "NUMERO_DIA", "DATA_EMISSAO"}),
      registro_(db, "QUIRA_PEC.REGISTRO_ABATE",
                {"ID_REGISTRO_ABATE", "CODIGO_EMPRESA", "ID_LOTE_ABATE", "ID_DIA", "SEQUENCIA_ABATE",
                 "NUMERO_BRINCO", "DATA_ABATE", "RESULTADO_CLASSIFICACAO", "PROCEDENCIA_PH",
                 "PROCEDENCIA_PH_B", "ID_TIPIFICACAO", "PESO", "SEXO"}),
      abertura_(db, *catalog::Catalog::plant().findTable("QUIRA_PEC", "HISTORICO_ABERTURA_CAMARA")),
      item_(
          db, "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM",
          {"ID_HISTORICO_ABERTURA_CAMARA_ITEM", "ID_HISTORICO_ABERTURA_CAMARA", "ID_REGISTRO_ABATE", "BANDA",
           "VALOR_PH", "RESULTADO_CLASSIFICACAO", "ID_DESTINO_ABATE", "DATA_LEITURA", "USUARIO_LEITURA"}),
      destinoRegistro_(db, "QUIRA_PEC.DESTINO_REGISTRO_ABATE",
                       {"ID_REGISTRO_ABATE", "BANDA", "ID_DESTINO_ABATE"}),
      anomalia_(db, "QUIRA_PEC.HISTORICO_ANOMALIA",
                {"ID_HISTORICO_ANOMALIA", "ID_REGISTRO_ABATE", "PONTO_CONTROLE", "BANDA", "CODIGO_ANOMALIA",
                 "DATA_REGISTRO"}) {}

// Goes through the plan twice. Closing times depend on how many openings a line has that day, and
// lot sizes on the company's carcasses that day, so both totals must exist before the first row is
// written.
void SlaughterWriter::write(const std::vector<PlannedOpening>& plan) {
    std::map<std::pair<std::int64_t, int>, int> lineDayCounts;
    std::map<std::pair<std::int64_t, int>, int> companyDayCarcasses;
    for (const PlannedOpening& p : plan) {
        ++lineDayCounts[{p.line, p.day}];
        companyDayCarcasses[{demoLine(p.line).company, p.day}] += p.carcasses;
    }
    std::map<std::pair<std::int64_t, int>, int> lineDayPositions;
    int mainIndex = 0;
    for (const PlannedOpening& p : plan) {
        const std::pair key{p.line, p.day};
        writeOpening(p, lineDayPositions[key]++, lineDayCounts[key], p.mainBlock ? mainIndex++ : -1,
                     companyDayCarcasses[{demoLine(p.line).company, p.day}]);
    }
    // Within the loop a lot closes only when a later carcass or opening calls for it, so the last
    // one has to be written here.
    closeLot();
}

// Writes one opening and all its carcasses. position counts from 0 within the line's day: with two
// openings the closing times start from 12:00 and 17:00, plus up to nine minutes. mainIndex is -1
// outside the main block.
void SlaughterWriter::writeOpening(const PlannedOpening& planned, int position, int lineDayCount,
                                   int mainIndex, int dayCarcasses) {
    const DemoLine& line = demoLine(planned.line);
    if (planned.day != dayIndex_ || line.company != company_) {
        // Must come before dayIndex_ changes, because closeLot takes the lot's date from it;
        // otherwise the old lot would be dated on the new day.
        closeLot();
        dayIndex_ = planned.day;
        company_ = line.company;
        lotSequence_ = 0;
        slaughterSequence_ = 0;
        dayNumber_ = 0;
    }
    const DateTime day = slaughterDays()[static_cast<std::size_t>(planned.day)];
    // Chambers close one after another as the slaughter fills them between 07:00 and 22:00, and
    // open 20 to 36 hours later.
    const long long closingSecond =
        60LL * (420 + (position + 1) * 900 / (lineDayCount + 1) + random_.between(0, 9));
    const long long openingSecond = closingSecond + 60LL * random_.between(20 * 60, 36 * 60);
    // The main line's openings alternate so that maturation, a missing responsible employee and
    // a switched-off maturation all appear; the small openings leave it to chance.
    const bool maturacao = mainIndex >= 0 ? mainIndex % 3 == 1 : random_.percent(30);
    const bool withEmployee = mainIndex >= 0 ? mainIndex % 4 != 2 : random_.percent(85);
    // Drawn even when no responsible employee is recorded, because the login still signs the
    // readings and the opening's row.
    const DemoPerson& employee = drawEmployee();

    // Collection starts 600 seconds, ten minutes, after the chamber opens.
    OpeningContext opening{nextOpening_++, line.company,   day, closingSecond, openingSecond + 600,
                           maturacao,      employee.login, 0,   std::nullopt};
    for (int c = 0; c < planned.carcasses; ++c) {
        Animal animal = drawAnimal(random_);
        if (planned.mainBlock) {
            // The index advances for every main block carcass, featured or not. Forcing comes
            // after the draws and before any row is written, so results, qualifications and
            // anomalies all follow from the forced values.
            if (const auto feature = forcedFeatureAt(mainCarcassIndex_++)) {
                force(animal, *feature);
            }
        }
        // Has to precede writeCarcass, which uses the open lot without checking for one.
        openLotIfNeeded(planned.line, line.company, planned.day, dayCarcasses);
        writeCarcass(opening, animal);
    }

    // Valid only after the loop, when readings holds its final count; it lies one reading interval
    // after the last reading.
    const long long collectionEnd = opening.collectionStartSecond + kSecondsPerReading * opening.readings;
    // The last day's chambers are still waiting for release by quality control.
    const bool released = planned.day < kSlaughterDayCount - 1;
    // Drawn for unreleased openings too, so release does not alter the number of draws; the login
    // is then stored as NULL.
    const DemoPerson& releaser = drawEmployee();
    // In the order of the table's columns in the catalog.
    abertura_.insert(
        {number(opening.id),
         number(planned.line),
         number(planned.chamber),
         withEmployee ? number(employee.id) : Value{Null{}},
         day,
         atSecond(day, closingSecond),
         atSecond(day, openingSecond),
         number(position + 1),
         number(position + 1),
         number(maturacao ? 1 : 0),
         atSecond(day, opening.collectionStartSecond),
         atSecond(day, collectionEnd),
         number(released ? 1 : 0),
         released ? Value{atSecond(day, collectionEnd + 900)} : Value{Null{}},
         text(released ? releaser.login : nullptr),
         decimal(random_.between(150, 650) / 100.0),
         text(drawEmployee().login),
         text(employee.login),
         opening.firstLotDestination ? number(demoDestinations()[*opening.firstLotDestination].id)
                                     : Value{Null{}},
         decimal(random_.between(700, 1200) / 100.0),
         text(mainIndex == 2 ? "Maturação desativada: pedido do cliente dispensa maturação" : nullptr)});
}

// Gives the feature to place on this main block carcass, if there is one. With 13 features and 260
// carcasses the positions are 10, 30, 50 and so on up to 250. At least as many carcasses as
// features are needed: with fewer, positions coincide and only the first feature is returned.
std::optional<Feature> SlaughterWriter::forcedFeatureAt(int mainCarcass) const {
    // Spread the features evenly over the main line's carcasses, one in the middle of each stretch.
    const int count = static_cast<int>(kForcedFeatures.size());
    for (int f = 0; f < count; ++f) {
        // 2LL makes the multiplication 64-bit before the division rounds down.
        if (mainCarcass == static_cast<int>((2LL * f + 1) * mainCarcasses_ / (2LL * count))) {
            return kForcedFeatures[static_cast<std::size_t>(f)];
        }
    }
    return std::nullopt;
}

// Leaves a lot open for the next carcass. A lot may run on from one opening to the next on the
// same line and day, but it never mixes lines.
void SlaughterWriter::openLotIfNeeded(std::int64_t line, std::int64_t company, int dayIndex,
                                      int dayCarcasses) {
    if (lot_ && (lot_->count == lot_->planned || line != lotLine_)) {
        closeLot();
    }
    if (!lot_) {
        lotLine_ = line;
        const auto properties = demoProperties();
        // Company 2 buys its cattle in Mato Grosso, the others in the south.
        std::vector<const DemoProperty*> nearby;
        for (const DemoProperty& p : properties) {
            // Comparing two booleans keeps the MT properties for company 2 and the non-MT ones for
            // the others. Each company needs at least one match, as the draw below cannot work on
            // an empty list.
            if ((std::string_view(p.uf) == "MT") == (company == 2)) {
                nearby.push_back(&p);
            }
        }
        const DemoProperty& property =
            *nearby[static_cast<std::size_t>(random_.between(0, static_cast<int>(nearby.size()) - 1))];
        const DateTime day = slaughterDays()[static_cast<std::size_t>(dayIndex)];
        const std::int64_t order = nextOrder_++;
        const int orderNumber = ++orderNumbers_[company];
        // The printed order number carries the company in front: the third order of company 2 is
        // 248003. The cattle were bought two to nine days before slaughter.
        ordem_.insert({number(order), number(company), number(company * 100000 + 48000 + orderNumber),
                       number(property.producer), number(property.id),
                       DateTime{day.days - random_.between(2, 9)}});
        const int average = std::max(kSmallestAverageLot, dayCarcasses / kLotsPerDay);
        // The planned size ranges from two fifths to eight fifths of the average: 11 to 44 head
        // for 28, or 40 to 160 for 100. The minimum average keeps it above zero, so a new lot
        // always has room for a carcass.
        lot_ = OpenLot{nextLot_++,
                       order,
                       ++lotSequence_,
                       random_.between(average * 2 / 5, average * 8 / 5),
                       0,
                       drawOrigin(random_),
                       property.uf};
    }
}

// Writes the open lot with the head count it really reached. Without an open lot it does nothing,
// so callers need not check first.
void SlaughterWriter::closeLot() {
    if (!lot_) {
        return;
    }
    lote_.insert({number(lot_->id), number(lot_->order), number(lot_->sequence),
                  slaughterDays()[static_cast<std::size_t>(dayIndex_)],
                  number(demoDestinations()[lot_->destination].id), number(lot_->count)});
    lot_.reset();
}

const DemoPerson& SlaughterWriter::drawEmployee() {
    const auto employees = demoEmployees();
    return employees[static_cast<std::size_t>(random_.between(0, static_cast<int>(employees.size()) - 1))];
}

// The day number counts the day's animals that came with their animal document, in slaughter
// order: short, and unlike the slaughter sequence, which counts every animal.
std::int64_t SlaughterWriter::writeDia(DateTime day) {
    const std::int64_t id = nextDia_++;
    // Only animals with a document advance dayNumber_, so it falls behind the slaughter sequence.
    // The document is dated 180 to 720 days before slaughter.
    dia_.insert(
        {number(id), text(std::to_string(++dayNumber_)), DateTime{day.days - random_.between(180, 720)}});
    return id;
}

// SISBOV numbers: 15 digits, the country code 105, the state of the herd and the animal's ten.
std::string SlaughterWriter::sisbovEarTag() {
    // Ten digits do not fit in an int, so they come from two draws of five, each padded with
    // zeros: 42 and 7 for a lot from PR give 105410004200007. Separate variables also fix the
    // order of the draws, which function arguments would not.
    const int high = random_.between(0, 99999);
    const int low = random_.between(0, 99999);
    return std::string("105") + ibgeStateCode(lot_->uf) + formatted("%05d%05d", high, low);
}

// Writes the slaughter record and everything hanging from it. Needs an open lot, whose count it
// raises.
void SlaughterWriter::writeCarcass(OpeningContext& opening, Animal animal) {
    OpenLot& lot = *lot_;
    ++lot.count;
    if (!opening.firstLotDestination) {
        opening.firstLotDestination = lot.destination;
    }
    const DemoTypification& typification = demoTypifications()[animal.typification];
    const std::int64_t record = nextRecord_++;
    // The origin each side is judged by: side A uses its own or the lot's destination, side B its
    // own, then side A's, then the lot's.
    const std::array<std::size_t, 2> origins{
        animal.procedenciaA.value_or(lot.destination),
        animal.procedenciaB.value_or(animal.procedenciaA.value_or(lot.destination))};
    std::array<std::optional<std::string>, 2> results;
    for (std::size_t side = 0; side < 2; ++side) {
        if (!animal.unclassified[side]) {
            // A rendering carcass is DS whatever its pH. An unclassified side keeps an empty
            // result, stored as NULL.
            results[side] = typification.graxaria ? "DS"
                                                  : sideResult(demoDestinations()[origins[side]].ph,
                                                               animal.ph[side], opening.maturacao);
        }
    }
    // The animal's own result: unknown while a side is unclassified, else the worse side's.
    std::optional<std::string> recordResult;
    // With one side EX and the other RE the animal is RE; a DS on either side outweighs both.
    if (results[0] && results[1]) {
        recordResult = *results[0] == "DS" || *results[1] == "DS"   ? "DS"
                       : *results[0] == "RE" || *results[1] == "RE" ? "RE"
                                                                    : "EX";
    }
    const std::optional<std::int64_t> dia =
        animal.hasDia ? std::optional<std::int64_t>(writeDia(opening.day)) : std::nullopt;
    // Keeps a missing origin as NULL in the slaughter record, although the readings store the
    // destination that was actually applied.
    const auto destinationId = [](const std::optional<std::size_t>& index) {
        return index ? number(demoDestinations()[*index].id) : Value{Null{}};
    };
    registro_.insert({number(record), number(opening.company), number(lot.id),
                      dia ? number(*dia) : Value{Null{}}, number(++slaughterSequence_), text(sisbovEarTag()),
                      opening.day, results[0] && results[1] ? text(*recordResult) : Value{Null{}},
                      destinationId(animal.procedenciaA), destinationId(animal.procedenciaB),
                      number(typification.id), decimal(random_.between(19000, 34000) / 100.0),
                      text(std::string(1, typification.sexo))});
    for (std::size_t side = 0; side < 2; ++side) {
        writeSide(opening, record, static_cast<int>(side), animal.ph[side], results[side], origins[side]);
        // Unclassified sides and rendering carcasses get no qualifying destinations, whatever
        // their pH.
        if (results[side] && !typification.graxaria) {
            writeQualifications(record, static_cast<int>(side), animal.ph[side], origins[side],
                                opening.maturacao);
        }
    }
    writeAnomalies(opening, record, animal, results, origins);
    if (typification.graxaria) {
        writeAnomaly(record, "INSP", std::nullopt, "CND", atSecond(opening.day, opening.closingSecond));
    }
}

void SlaughterWriter::writeSide(OpeningContext& opening, std::int64_t record, int side, int ph,
                                const std::optional<std::string>& result, std::size_t origin) {
    // Side A and side B take consecutive slots: the third carcass's side A is reading 4, taken 24
    // seconds after collection starts.
    const DateTime readAt =
        atSecond(opening.day, opening.collectionStartSecond + kSecondsPerReading * opening.readings++);
    // This table stores the side as 1 or 2, while qualifications and anomalies store A or B.
    // Unclassified sides still get a reading, with a NULL result.
    item_.insert({number(nextItem_++), number(opening.id), number(record), number(side + 1),
                  decimal(ph / 100.0), result ? text(*result) : Value{Null{}},
                  number(demoDestinations()[origin].id), readAt, text(opening.login)});
}

void SlaughterWriter::writeQualifications(std::int64_t record, int side, int ph, std::size_t origin,
                                          bool maturacao) {
    const PhDestination& originRules = demoDestinations()[origin].ph;
    for (const DemoDestination& d : demoDestinations()) {
        // Only active destinations of type P are offered, though the origin passed in may be any
        // entry of the register.
        if (d.tipo == 'P' && d.ativo && qualifiesFor(d.ph, originRules, ph, maturacao)) {
            destinoRegistro_.insert({number(record),
                                     text(std::string(1, kSideLetters[static_cast<std::size_t>(side)])),
                                     number(d.id)});
        }
    }
}

void SlaughterWriter::writeAnomalies(const OpeningContext& opening, std::int64_t record, const Animal& animal,
                                     const std::array<std::optional<std::string>, 2>& results,
                                     const std::array<std::size_t, 2>& origins) {
    // Anomalies of the pH station carry the start of collection, not the side's own reading time;
    // those from other control points carry the chamber's closing time.
    const DateTime when = atSecond(opening.day, opening.collectionStartSecond);
    const DateTime closing = atSecond(opening.day, opening.closingSecond);
    for (std::size_t side = 0; side < 2; ++side) {
        const PhLimits& limits = demoDestinations()[origins[side]].ph.limits(opening.maturacao);
        // The pH station records most, not all, readings outside the origin's limits.
        if (results[side] && !limits.accepts(animal.ph[side]) && random_.percent(70)) {
            // The reading is already known to be outside the limits, so if it is not above the
            // maximum it must be below the minimum.
            const bool above = limits.maximum && animal.ph[side] > *limits.maximum;
            writeAnomaly(record, "PH", static_cast<int>(side), above ? "PHA" : "PHB", when);
        }
        if (animal.sideAnomaly[side]) {
            static constexpr std::array kSideCodes{"HEM", "CON", "ABS"};
            writeAnomaly(record, "PH", static_cast<int>(side),
                         kSideCodes[static_cast<std::size_t>(random_.between(0, 2))], when);
        }
    }
    // Recorded without a side. The higher of the two readings picks the code: 590 and 602 give
    // DFD, 590 and 598 give CON.
    if (animal.wholeCarcassAnomaly) {
        writeAnomaly(record, "PH", std::nullopt, std::max(animal.ph[0], animal.ph[1]) >= 600 ? "DFD" : "CON",
                     when);
    }
    if (animal.unknownCodeSide >= 0) {
        // Codes typed at the pH station that no reason register knows.
        writeAnomaly(record, "PH", animal.unknownCodeSide, random_.percent(50) ? "PH99" : "X12", when);
    }
    if (animal.otherPointAnomaly) {
        if (random_.percent(50)) {
            writeAnomaly(record, "TIP", std::nullopt, "GOR", closing);
        } else {
            writeAnomaly(record, "INSP", random_.between(0, 1), "FRA", closing);
        }
    }
}

// An empty side is stored as NULL and stands for the whole carcass.
void SlaughterWriter::writeAnomaly(std::int64_t record, const char* point, std::optional<int> side,
                                   const char* code, DateTime when) {
    anomalia_.insert(
        {number(nextAnomaly_++), number(record), text(point),
         side ? text(std::string(1, kSideLetters[static_cast<std::size_t>(*side)])) : Value{Null{}},
         text(code), when});
}

}  // namespace

// Counts the main block first, since the features can be spread evenly only over a known total. It
// opens no transaction itself, and the writer with its prepared inserts lasts only for this call.
void writeSlaughter(sqlite3* db, const std::vector<PlannedOpening>& plan, DemoRandom& random) {
    int mainCarcasses = 0;
    for (const PlannedOpening& p : plan) {
        mainCarcasses += p.mainBlock ? p.carcasses : 0;
    }
    SlaughterWriter(db, random, mainCarcasses).write(plan);
}

}  // namespace plantdb::demo
