/*
 * Checks how wide text is in millimetres and how it breaks into lines. Widths are compared first
 * with a font's design units and then, over a table of fonts and texts, with Qt's own measurement
 * of the shaped line. The wrapping table states its widths as the width of another text, measured
 * by the same metrics, so it holds no millimetre figures. Line height and ascent are checked only
 * against each other and for growth in step with the font size.
 */
#include "platform/report/layout/TextMetrics.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <algorithm>
#include <vector>

#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

// Arial's advance widths (Liberation Sans has the same): 'R' 1479, '1' and '0' 1139 units of 2048 per em.
TEST(TextMetrics, MeasuresTheFontsDesignWidthsInMillimetres) {
    const TextMetrics metrics;
    // A point is 1/72 inch, so an em at 10 pt is about 3.53 mm, and "R10" comes to 3757 / 2048 of
    // that, about 6.47 mm. The expectation below relies on a default FontSpec being Arial at 10
    // pt.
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

struct WidthCase {
    const char* name;
    FontSpec font;
    const char* text;
};

// The width of every text is its line shaped in its own face, scaled to its own size, whatever was measured
// before it: texts of digits and separators are added up from their characters, the others remembered by
// face, so a face or size mixed up with another's, or a sum that differs from the shaped line, shows here.
TEST(TextMetrics, EveryTextIsAsWideAsItsShapedLineInItsOwnFont) {
    const FontSpec arial;
    // The fields are given by position: family, point size, bold, italic.
    const FontSpec bold{QStringLiteral("Arial"), 10.0, true, false};
    const FontSpec italic{QStringLiteral("Arial"), 10.0, false, true};
    const FontSpec small{QStringLiteral("Arial"), 6.0, false, false};
    const FontSpec large{QStringLiteral("Arial"), 14.0, false, false};
    const FontSpec mono{QStringLiteral("Courier New"), 10.0, false, false};
    const FontSpec serif{QStringLiteral("Times New Roman"), 8.0, false, false};
    const FontSpec serifItalic{QStringLiteral("Times New Roman"), 8.0, false, true};
    std::vector<WidthCase> rows{
        {"digits", arial, "5809"},
        {"same digits in bold", bold, "5809"},
        {"same digits in italic", italic, "5809"},
        {"same digits smaller", small, "5809"},
        {"same digits larger", large, "5809"},
        {"same digits in another family", mono, "5809"},
        {"decimal comma", arial, "6,15"},
        {"negative with thousands", bold, "-1.234,56"},
        {"date and time", italic, "03/12/2026 14:05:00"},
        {"spaces around", arial, "  7 "},
        {"serif number", serif, "1.234,5"},
        {"serif letters", serif, "Mercado"},
        {"same serif letters in italic", serifItalic, "Mercado"},
        {"letters", arial, "Câmara"},
        {"same letters in bold", bold, "Câmara"},
        {"letters and digits", arial, "Página 54"},
        {"same letters smaller", small, "Página 54"},
        {"other signs among digits", arial, "<= 5,90"},
        {"empty", arial, ""},
    };
    // The expected width, worked out afresh for each row from a new QFontMetricsF, so nothing
    // remembered by the metrics under test can reach it. Font and scale come from TextMetrics
    // itself, so this checks the adding up and the remembering, not the choice of measuring font.
    auto shaped = [](const WidthCase& row) {
        return QFontMetricsF(TextMetrics::measuringFont(row.font))
                   .horizontalAdvance(QString::fromUtf8(row.text)) *
               TextMetrics::mmPerMeasuringPixel(row.font);
    };
    // One object serves both passes, so in the second pass widths remembered during the first are
    // put to the test.
    const TextMetrics metrics;
    for (int pass = 0; pass < 2; ++pass) {
        for (const WidthCase& row : rows) {
            SCOPED_TRACE(row.name);
            // Compared exactly, not within a tolerance: a sum of character widths has to give the
            // very same number as the shaped line.
            EXPECT_EQ(metrics.widthMm(QString::fromUtf8(row.text), row.font), shaped(row));
        }
        // The second pass runs backwards, so each text is measured after different neighbours than
        // before and a mix-up that depends on the order can show.
        std::reverse(rows.begin(), rows.end());
    }
}

TEST(TextMetrics, WrapsAtWordsAndInsideWordsTooLongForTheWidth) {
    const TextMetrics metrics;
    FontSpec font;
    font.pointSize = 6;
    const double width = 20.0;
    const QStringList lines =
        metrics.wrap(QStringLiteral("Mercado Interno Lista Trace Europa Hilton"), font, width);
    // With a single line the checks below would say nothing about breaking.
    ASSERT_GE(lines.size(), 2);
    // The source has single spaces, so joining the lines with one space must give it back: no word
    // is lost, repeated or split.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("Mercado Interno Lista Trace Europa Hilton"));
    for (const QString& line : lines) {
        EXPECT_LE(metrics.widthMm(line, font), width) << line.toStdString();
        EXPECT_FALSE(line.endsWith(QLatin1Char(' ')));
    }
    // There is no space to break at, so more than one line can only come from breaking inside the
    // word.
    const QStringList broken = metrics.wrap(QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"), font, width);
    EXPECT_GE(broken.size(), 2);
    EXPECT_EQ(metrics.wrap(QStringLiteral("um\ndois"), font, width),
              (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));
}

// Naming a text for the width keeps a case exact: four C's are as wide as "CCCC" whatever the
// font's widths are.
struct WrapCase {
    const char* name;
    const char* text;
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
    // Wrapping at exactly the measured width means that a line just filling it must stay whole.
    // The lines are joined with a bar, which occurs in none of the texts, so a failure shows all
    // of them at once and an empty line between two others reads "um||dois".
    EXPECT_EQ(
        metrics.wrap(QString::fromUtf8(c.text), font, metrics.widthMm(QString::fromUtf8(c.widthOf), font))
            .join(QLatin1Char('|'))
            .toStdString(),
        expected.join(QLatin1Char('|')).toStdString());
}

// At the width of "UE UE" five words fall into lines of 2, 2 and 1, and ten C's at the width of
// four into 4, 4 and 2. The three spaces at a break vanish from both lines, while an empty line in
// the source stays a line.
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

// The factor of 2 relies on the default size being 10 pt. The tolerance is far tighter than for
// the widths above, so height and ascent have to scale with the point size and not be rounded at
// each size.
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
