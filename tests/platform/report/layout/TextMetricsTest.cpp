/*
 * Checks how text is measured in millimetres and broken into lines. Expected widths come from the
 * font's design units or from measuring another text with the same metrics object, so the wrapping
 * cases hold no millimetre figures of their own. The table-driven part joins the lines that come
 * back and compares them with the expected ones, while the single tests cover scaling, bold and
 * line height.
 */
#include "platform/report/layout/TextMetrics.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

// Arial's advance widths (Liberation Sans has the same): 'R' 1479, '1' and '0' 1139 units of 2048 per em.
TEST(TextMetrics, MeasuresTheFontsDesignWidthsInMillimetres) {
    const TextMetrics metrics;
    // One em of a 10 point font in millimetres: 10 / 72 inch times 25.4 is about 3.528. "R10" is
    // 3757 units wide, so 3757 / 2048 of that em gives about 6.47 mm. It holds only while a
    // default FontSpec is 10 point and not bold.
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
    // Joining with single spaces must restore the text, which proves that no word is lost or split
    // and that a break consumes its space.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("Mercado Interno Lista Trace Europa Hilton"));
    for (const QString& line : lines) {
        EXPECT_LE(metrics.widthMm(line, font), width) << line.toStdString();
        EXPECT_FALSE(line.endsWith(QLatin1Char(' ')));
    }
    // There is no space to break at here, so the wrap has to cut inside the word.
    const QStringList broken = metrics.wrap(QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"), font, width);
    EXPECT_GE(broken.size(), 2);
    EXPECT_EQ(metrics.wrap(QStringLiteral("um\ndois"), font, width),
              (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));
}

struct WrapCase {
    const char* name;
    const char* text;
    // Naming a text instead of a number keeps a row valid whatever the font's real widths are.
    const char* widthOf;  // the width is this text's width in the font of the table
    std::vector<const char*> lines;
};

void PrintTo(const WrapCase& row, std::ostream* out) {
    *out << row.name;
}

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksIntoLinesNoWiderThanTheWidth) {
    const TextMetrics metrics;
    FontSpec font;
    font.pointSize = 8;
    const WrapCase& c = GetParam();
    QStringList expected;
    for (const char* line : c.lines) {
        expected.append(QString::fromUtf8(line));
    }
    // The limit is measured with the same font as the wrap, so a text as wide as the limit must
    // still fit. Joined with a bar, a failure shows the whole result at once, for example "UE
    // UE|UE UE|UE".
    EXPECT_EQ(
        metrics.wrap(QString::fromUtf8(c.text), font, metrics.widthMm(QString::fromUtf8(c.widthOf), font))
            .join(QLatin1Char('|'))
            .toStdString(),
        expected.join(QLatin1Char('|')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Wrapping,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "Lote 7", "Mercado Interno", {"Lote 7"}},
        WrapCase{"FillsTheWidthExactly", "Mercado Interno", "Mercado Interno", {"Mercado Interno"}},
        WrapCase{"BreaksAtTheLastSpaceThatFits",
                 "Mercado Interno Lista Trace",
                 "Mercado Interno Lista",
                 {"Mercado Interno Lista", "Trace"}},
        WrapCase{"EveryLineAsFullAsItCanBe", "UE UE UE UE UE", "UE UE", {"UE UE", "UE UE", "UE"}},
        WrapCase{"SpacesAtABreakBelongToNoLine", "Mercado   Interno", "Mercado", {"Mercado", "Interno"}},
        WrapCase{"WordWiderThanTheWidthBreaksInside", "CCCCCCCCCC", "CCCC", {"CCCC", "CCCC", "CC"}},
        WrapCase{"OwnLineBreaksKept", "um\ndois", "Mercado Interno", {"um", "dois"}},
        WrapCase{"WindowsLineBreaksKept", "um\r\ndois", "Mercado Interno", {"um", "dois"}},
        WrapCase{"EmptyLineKept", "um\n\ndois", "Mercado Interno", {"um", "", "dois"}},
        WrapCase{"EmptyTextIsOneEmptyLine", "", "Mercado", {""}}),
    r10::test::RowName());

// The default FontSpec serves as the 10 point font. The tight tolerance demands that heights scale
// in proportion to the point size, without rounding to whole pixels.
TEST(TextMetrics, LinesAreTallerThanTheirAscentAndGrowWithTheFont) {
    const TextMetrics metrics;
    FontSpec ten;
    FontSpec twenty;
    twenty.pointSize = 20;
    EXPECT_GT(metrics.lineHeightMm(ten), metrics.ascentMm(ten));
    EXPECT_NEAR(metrics.lineHeightMm(twenty), 2 * metrics.lineHeightMm(ten), 1e-6);
    EXPECT_NEAR(metrics.ascentMm(twenty), 2 * metrics.ascentMm(ten), 1e-6);
}

}  // namespace
}  // namespace r10::report
