/*
 * Checks state that the whole process shares: the current format settings, the override cursor and
 * the application object. The settings and the cursor are changed by scope objects whose
 * destructors put the earlier state back, so the tests compare before, inside and after a scope.
 * Settings for a workstation are computed from a locale passed in, which keeps those cases
 * independent of the machine's own locale.
 */
#include "platform/ui/FormatSettings.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/HourglassCursor.h"
#include "tests/support/RowNames.h"

namespace r10::ui {
namespace {

TEST(FormatSettings, ShortDateFormatIsDayMonthYear) {
    EXPECT_EQ(formatSettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
}

struct WorkstationRow {
    const char* name;
    QLocale workstation;
    QChar decimalSeparator;
    QChar thousandSeparator;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of its
// raw bytes.
void PrintTo(const WorkstationRow& row, std::ostream* out) {
    *out << row.name;
}

class WorkstationSettings : public testing::TestWithParam<WorkstationRow> {};

// Qt's C locale has a point as decimal separator, yet the C, Posix and Unset rows expect the
// comma, as the Brazil row does. A real locale keeps its own: en_US gives point and comma, in that
// order.
TEST_P(WorkstationSettings, SeparatorsAreTheWorkstationsOrWithoutALocaleThePlants) {
    const WorkstationRow& row = GetParam();
    const FormatSettings settings = workstationFormatSettings(row.workstation);
    EXPECT_EQ(settings.decimalSeparator, row.decimalSeparator);
    EXPECT_EQ(settings.thousandSeparator, row.thousandSeparator);
    // The date format does not follow the locale: the en_US row expects day before month as well.
    EXPECT_EQ(settings.shortDateFormat, QStringLiteral("dd/mm/yyyy"));
}

// QLocale("POSIX") and QLocale("") are what Qt makes of LANG=POSIX and of LANG unset.
INSTANTIATE_TEST_SUITE_P(
    Locales, WorkstationSettings,
    testing::Values(
        WorkstationRow{"C", QLocale::c(), QLatin1Char(','), QLatin1Char('.')},
        WorkstationRow{"Posix", QLocale(QStringLiteral("POSIX")), QLatin1Char(','), QLatin1Char('.')},
        WorkstationRow{"Unset", QLocale(QString()), QLatin1Char(','), QLatin1Char('.')},
        WorkstationRow{"Brazil", QLocale(QStringLiteral("pt_BR")), QLatin1Char(','), QLatin1Char('.')},
        WorkstationRow{"UnitedStates", QLocale(QStringLiteral("en_US")), QLatin1Char('.'), QLatin1Char(',')},
        WorkstationRow{"Germany", QLocale(QStringLiteral("de_DE")), QLatin1Char(','), QLatin1Char('.')}),
    r10::test::RowName());

TEST(FormatSettings, ScopeOverridesAndRestoresNestedSettings) {
    // Read from the running process instead of written out, so the last check holds whatever the
    // machine's separators are.
    const FormatSettings workstation = formatSettings();
    const FormatSettings brazilian{QStringLiteral("dd/mm/yyyy"), QLatin1Char(','), QLatin1Char('.')};
    // Differs from the Brazilian settings in all three fields, so a field left out of the override
    // or the restore would show.
    const FormatSettings american{QStringLiteral("mm/dd/yyyy"), QLatin1Char('.'), QLatin1Char(',')};
    {
        ScopedFormatSettings outer(brazilian);
        EXPECT_EQ(formatSettings(), brazilian);
        {
            ScopedFormatSettings inner(american);
            EXPECT_EQ(formatSettings(), american);
        }
        EXPECT_EQ(formatSettings(), brazilian);
    }
    EXPECT_EQ(formatSettings(), workstation);
}

TEST(HourglassCursor, RestoredWhenTheCoveredWorkThrows) {
    // Qt keeps override cursors on a stack; starting from an empty one makes the null at the end
    // mean that the hourglass was popped.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        HourglassCursor wait;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Leaves the block by unwinding, so the destructor of the hourglass is what restores the
        // cursor.
        throw std::runtime_error("falha");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Application, CreatedOnceAndOwned) {
    EXPECT_EQ(&ensureApplication(), QCoreApplication::instance());
    // Repeated calls return the same object; a second QApplication in one process is not allowed
    // by Qt.
    EXPECT_EQ(&ensureApplication(), &ensureApplication());
    EXPECT_TRUE(ownsApplication());
}

}  // namespace
}  // namespace r10::ui
