// r10 report on a workstation whose time zone starts summer time at midnight: the slaughter day has no
// local midnight there, and the report must still find that day's openings and print their dates and times
// as the database holds them, as it does on a workstation in UTC.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "plantdb/catalog/Catalog.h"
#include "tests/support/PlantFixture.h"
#include "tests/support/RowNames.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::runProgram;

// The day the hand-made plant is about.
const QDate kPlantDay(2026, 12, 5);

// Moves every date of the hand-made plant by the days from its slaughter day to `day`, so that the same
// openings, lots and readings belong to `day`; then the first opening's chamber closes at half past midnight
// of that day.
void movePlantTo(const r10::test::PlantFixture& plant, const QDate& day) {
    const auto session = plant.openSession(1);
    const plantdb::Parameters shift{{"DIAS", static_cast<std::int64_t>(kPlantDay.daysTo(day))}};
    for (const auto& table : plantdb::catalog::Catalog::plant().tables()) {
        if (table.sessionPrivate || table.schema.empty())
            continue;
        for (const auto& column : table.columns) {
            if (column.type.kind != plantdb::ColumnKind::DateTime)
                continue;
            session->execute("UPDATE " + table.schema + "." + table.name + " SET " + column.name + " = " +
                                 column.name + " + :DIAS",
                             shift);
        }
    }
    session->execute(
        "UPDATE QUIRA_PEC.HISTORICO_ABERTURA_CAMARA SET DATA_FECHAMENTO_CAMARA = TO_DATE(:MOMENTO, "
        "'DD/MM/YYYY HH24:MI') WHERE ID_HISTORICO_ABERTURA_CAMARA = 1001",
        {{"MOMENTO", day.toString(QStringLiteral("dd/MM/yyyy 00:30")).toStdString()}});
}

QString userName() {
    const std::string_view user = r10::test::PlantFixture::user;
    return QString::fromUtf8(user.data(), static_cast<qsizetype>(user.size()));
}

struct ZoneCase {
    const char* zone;
    QDate day;  // its local midnight does not exist in the zone
};

void PrintTo(const ZoneCase& row, std::ostream* out) {
    *out << row.zone << " " << row.day.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

class ReportZoneTest : public testing::TestWithParam<ZoneCase> {
protected:
    void SetUp() override { movePlantTo(plant_, GetParam().day); }

    // The PDF of line 10 on the row's day, written on a workstation set to `zone`, as text.
    ProgramRun reportText(const QString& zone) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("R10_DB_PASSWORD"), QString::fromStdString(plant_.password()));
        environment.insert(QStringLiteral("R10_ROLE_PASSWORD"),
                           QString::fromStdString(plant_.rolePassword()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TZ"), zone);
        const QString pdf = folder_.filePath(zone.section(QLatin1Char('/'), -1) + QStringLiteral(".pdf"));
        const ProgramRun run =
            runProgram(QStringLiteral(R10_BINARY),
                       {QStringLiteral("report"), QStringLiteral("--db"),
                        QString::fromStdString(plant_.path()), QStringLiteral("--user"), userName(),
                        QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"),
                        GetParam().day.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--out"), pdf},
                       environment);
        if (run.exitCode != 0)
            return run;
        return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }

    r10::test::PlantFixture plant_;
    QTemporaryDir folder_;
};

TEST_P(ReportZoneTest, FindsTheDaysOpeningsAndPrintsTheirTimesAsStored) {
    const ProgramRun inZone = reportText(QString::fromUtf8(GetParam().zone));
    ASSERT_EQ(inZone.exitCode, 0) << inZone.standardError.toStdString();
    const ProgramRun inUtc = reportText(QStringLiteral("UTC"));
    ASSERT_EQ(inUtc.exitCode, 0) << inUtc.standardError.toStdString();

    const QString day = GetParam().day.toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString& printed : {QStringLiteral("CAMARA FRIA 01"), QStringLiteral("CAMARA FRIA 02"), day,
                                   day + QStringLiteral(" 00:30:00")}) {
        EXPECT_TRUE(inZone.standardOutput.contains(printed)) << printed.toStdString();
    }
    EXPECT_EQ(inZone.standardOutput.count(QLatin1Char('\f')), inUtc.standardOutput.count(QLatin1Char('\f')));
}

INSTANTIATE_TEST_SUITE_P(SummerTimeAtMidnight, ReportZoneTest,
                         testing::Values(ZoneCase{"America/Sao_Paulo", QDate(2018, 11, 4)},
                                         ZoneCase{"America/Santiago", QDate(2026, 9, 6)}),
                         r10::test::RowName());

}  // namespace
