#include "platform/ui/FormatSettings.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/HourglassCursor.h"

namespace r10::ui {
namespace {

TEST(FormatSettings, ShortDateFormatIsDayMonthYear) {
    EXPECT_EQ(formatSettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
}

TEST(FormatSettings, ScopeOverridesAndRestoresNestedSettings) {
    const FormatSettings workstation = formatSettings();
    const FormatSettings brazilian{QStringLiteral("dd/mm/yyyy"), QLatin1Char(','), QLatin1Char('.')};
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
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        HourglassCursor wait;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("falha");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Application, CreatedOnceAndOwned) {
    EXPECT_EQ(&ensureApplication(), QCoreApplication::instance());
    EXPECT_EQ(&ensureApplication(), &ensureApplication());
    EXPECT_TRUE(ownsApplication());
}

}  // namespace
}  // namespace r10::ui
