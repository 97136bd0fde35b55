#include "platform/report/layout/TextMetrics.h"

#include <gtest/gtest.h>

namespace r10::report {
namespace {

// Arial's advance widths (Liberation Sans has the same): 'R' 1479, '1' and '0' 1139 units of 2048 per em.
TEST(TextMetrics, MeasuresTheFontsDesignWidthsInMillimetres) {
    const TextMetrics metrics;
    const double em10pt = 10.0 / 72.0 * 25.4;
    EXPECT_NEAR(metrics.widthMm(QStringLiteral("R10"), FontSpec{}), (1479.0 + 2 * 1139.0) / 2048.0 * em10pt,
                0.01);
    FontSpec twenty;
    twenty.pointSize = 20;
    EXPECT_NEAR(metrics.widthMm(QStringLiteral("R10"), twenty),
                2 * metrics.widthMm(QStringLiteral("R10"), FontSpec{}), 0.01);
    FontSpec bold;
    bold.bold = true;
    EXPECT_GT(metrics.widthMm(QStringLiteral("Câmara"), bold),
              metrics.widthMm(QStringLiteral("Câmara"), FontSpec{}));
}

TEST(TextMetrics, WrapsAtWordsAndInsideWordsTooLongForTheWidth) {
    const TextMetrics metrics;
    FontSpec font;
    font.pointSize = 6;
    const double width = 20.0;
    const QStringList lines =
        metrics.wrap(QStringLiteral("Mercado Interno Lista Trace Europa Hilton"), font, width);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("Mercado Interno Lista Trace Europa Hilton"));
    for (const QString& line : lines) {
        EXPECT_LE(metrics.widthMm(line, font), width) << line.toStdString();
        EXPECT_FALSE(line.endsWith(QLatin1Char(' ')));
    }
    const QStringList broken = metrics.wrap(QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"), font, width);
    EXPECT_GE(broken.size(), 2);
    EXPECT_EQ(metrics.wrap(QStringLiteral("um\ndois"), font, width),
              (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));
}

}  // namespace
}  // namespace r10::report
