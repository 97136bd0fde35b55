// The demo's busiest day as r10 report writes it on workstations of several locales, read back with
// pdftotext as a reader of the file would: every number with decimals on the pages (the pH readings and
// the pH limits of the legends) carries the same separator, and the chambers' hours read as hours.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "tests/support/RowNames.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::runProgram;

struct LocaleRow {
    const char* name;
    const char* lang;  // nullptr: LANG unset
    QChar decimalSeparator;
};

void PrintTo(const LocaleRow& row, std::ostream* out) {
    *out << row.name;
}

class DemoReportLocale : public testing::TestWithParam<LocaleRow> {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<QTemporaryDir>();
        const ProgramRun made = runProgram(QStringLiteral(R10_BINARY),
                                           {QStringLiteral("demo-db"), QStringLiteral("--out"), database()},
                                           passwords(QProcessEnvironment::systemEnvironment()));
        ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static QString database() { return folder_->filePath(QStringLiteral("demo.plantdb")); }

    static QProcessEnvironment passwords(QProcessEnvironment environment) {
        environment.insert(QStringLiteral("R10_DB_PASSWORD"), QStringLiteral("demo-password"));
        environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), QStringLiteral("role-password"));
        return environment;
    }

    // The text of the busiest day's report written under the row's locale.
    static QString reportText(const LocaleRow& row) {
        QProcessEnvironment environment = passwords(QProcessEnvironment::systemEnvironment());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* variable : {"LANG", "LC_ALL", "LC_NUMERIC", "LANGUAGE"})
            environment.remove(QString::fromLatin1(variable));
        if (row.lang != nullptr)
            environment.insert(QStringLiteral("LANG"), QString::fromLatin1(row.lang));
        const QString pdf = folder_->filePath(QString::fromLatin1(row.name) + QStringLiteral(".pdf"));
        const ProgramRun run =
            runProgram(QStringLiteral(R10_BINARY),
                       {QStringLiteral("report"), QStringLiteral("--db"), database(),
                        QStringLiteral("--line"), QStringLiteral("101"), QStringLiteral("--date"),
                        QStringLiteral("03/12/2026"), QStringLiteral("--out"), pdf},
                       environment);
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        const ProgramRun text = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_EQ(text.exitCode, 0) << text.standardError.toStdString();
        return text.standardOutput;
    }

    static std::unique_ptr<QTemporaryDir> folder_;
};

std::unique_ptr<QTemporaryDir> DemoReportLocale::folder_;

TEST_P(DemoReportLocale, PagesUseOneDecimalSeparator) {
    const LocaleRow& row = GetParam();
    const QString text = reportText(row);

    // Two decimals after a separator, not part of a date (dd/mm/yyyy) or a time (hh:nn:ss).
    static const QRegularExpression decimal(QStringLiteral("(?<![\\d/:])\\d+([.,])\\d\\d(?![\\d/:])"));
    QSet<QChar> separators;
    int numbers = 0;
    for (auto match = decimal.globalMatch(text); match.hasNext(); ++numbers)
        separators.insert(match.next().captured(1).front());
    EXPECT_GT(numbers, 100);
    EXPECT_EQ(separators, QSet<QChar>{row.decimalSeparator});

    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total Horas:\\s+\\d\\d:\\d\\d\\b"))));
    // The legends' pH limits, as the pH column of the readings prints them.
    EXPECT_TRUE(text.contains(QStringLiteral(">= 5") + row.decimalSeparator + QStringLiteral("40")));
}

INSTANTIATE_TEST_SUITE_P(Workstations, DemoReportLocale,
                         testing::Values(LocaleRow{"LangUnset", nullptr, QLatin1Char(',')},
                                         LocaleRow{"LangC", "C", QLatin1Char(',')},
                                         LocaleRow{"LangCUtf8", "C.UTF-8", QLatin1Char(',')},
                                         LocaleRow{"LangPosix", "POSIX", QLatin1Char(',')},
                                         LocaleRow{"Brazil", "pt_BR.UTF-8", QLatin1Char(',')}),
                         r10::test::RowName());

}  // namespace
