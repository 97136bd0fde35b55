// The R10 run with one database call failed, for every call of the run from the first to the last, and
// with the connection lost at every call (that call and all after it fail): the error reaches the caller,
// no file is written, and the same form prints the report on its next run.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/report/output/ReportArchive.h"
#include "tests/reports/ph_record/R10FormFixture.h"
#include "tests/support/StatementFault.h"

namespace r10::ph_record {
namespace {

// Made before the plant database opens its connection, so the fault sees it open.
struct FaultBeforeTheDatabase {
    r10::test::StatementFault fault;
};

enum class Fault { OneCallFails, ConnectionLost };

class R10FaultTest : public FaultBeforeTheDatabase,
                     public test::R10FormFixture,
                     public ::testing::WithParamInterface<Fault> {
protected:
    R10FaultTest() {
        fault.watchLastOpened();
        prepareDay();
    }

    std::size_t pagesPrinted() {
        const QString path = folder.filePath(QStringLiteral("r10.raf"));
        EXPECT_EQ(form.writeReport({path, 150, {}}), TF_RMapaRegistroPHV6::RunOutcome::Written);
        const std::size_t pages = report::ReportArchive::read(path).pages.size();
        QFile::remove(path);
        return pages;
    }

    QTemporaryDir folder;
};

TEST_P(R10FaultTest, EveryFailedDatabaseCallEndsTheRunAndTheNextRunPrints) {
    // The first run of a form also loads the company's logo, which the form never reads again: the calls
    // counted are those of a later run.
    const std::size_t pages = pagesPrinted();
    const long before = fault.statementsEnded();
    EXPECT_EQ(pagesPrinted(), pages);
    const long calls = fault.statementsEnded() - before;
    ASSERT_GT(calls, 10);

    int endedByTheError = 0;
    for (long call = 1; call <= calls; ++call) {
        const QString path = folder.filePath(QStringLiteral("falha.raf"));
        if (GetParam() == Fault::OneCallFails)
            fault.failStatement(call);
        else
            fault.loseConnectionAt(call);
        bool threw = false;
        try {
            form.writeReport({path, 150, {}});
        } catch (const std::exception&) {
            threw = true;
        }
        fault.failNone();
        ASSERT_TRUE(fault.fired()) << "call " << call;
        if (threw) {
            ++endedByTheError;
            EXPECT_FALSE(QFile::exists(path)) << "call " << call;
        } else {
            // A call whose failure the report ignores by design (the logo, a reason code the staging table
            // cannot hold): the report is the same. A lost connection fails the calls after it too.
            EXPECT_EQ(GetParam(), Fault::OneCallFails) << "call " << call;
            EXPECT_EQ(report::ReportArchive::read(path).pages.size(), pages) << "call " << call;
        }
        QFile::remove(path);
        EXPECT_EQ(pagesPrinted(), pages) << "the run after call " << call << " failed";
    }
    EXPECT_GT(endedByTheError, calls / 2);
    RecordProperty("calls", static_cast<int>(calls));
    RecordProperty("endedByTheError", endedByTheError);
}

INSTANTIATE_TEST_SUITE_P(Faults, R10FaultTest, ::testing::Values(Fault::OneCallFails, Fault::ConnectionLost),
                         [](const ::testing::TestParamInfo<Fault>& row) {
                             return std::string(row.param == Fault::OneCallFails ? "OneCallFails"
                                                                                 : "ConnectionLost");
                         });

}  // namespace
}  // namespace r10::ph_record
