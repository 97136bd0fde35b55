// How a data text that does not fit its box prints: one that shrinks to fit keeps every character in a
// smaller font, on the line its neighbours print on; one that does not clips at its box as before.
#include <gtest/gtest.h>

#include "platform/report/template/DBText.h"
#include "platform/report/template/MemoryPipeline.h"
#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

struct FitCase {
    const char* name;
    const char* value;
    double boxWidth;
    Alignment alignment;
    bool shrinkToFit;
    bool shrinks;  // the font printed is smaller than the design's
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const FitCase& row, std::ostream* out) {
    *out << row.name;
}

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, ShrinksANumberUntilItFitsAndClipsWords) {
    const FitCase& c = GetParam();
    const TextMetrics metrics;
    const ValueFormatter formatter{FormatConventions()};
    const LayoutContext context{metrics, formatter, 1, QDateTime()};
    // The value goes in as text, "5,95" included, so what prints must be exactly these characters.
    MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("V")}, {{QString::fromUtf8(c.value)}});
    DBText text(QStringLiteral("text"));
    text.pipeline = &rows;
    text.field = QStringLiteral("V");
    text.style.font.pointSize = 7;
    text.style.alignment = c.alignment;
    text.geometry = QRectF(10, 2, c.boxWidth, 3);
    text.shrinkToFit = c.shrinkToFit;

    BandPrimitives out;
    text.layout(context, out);

    ASSERT_EQ(out.fixed.size(), 1u);
    const auto& run = std::get<TextRun>(out.fixed.front());
    EXPECT_EQ(run.text, QString::fromUtf8(c.value)) << "the text is never shortened";
    // The clip is the box itself, even for a text that fits or has been shrunk to fit.
    EXPECT_EQ(run.clip, std::optional(text.geometry));
    // On the design font's baseline whatever its size.
    EXPECT_DOUBLE_EQ(run.baseline.y(), 2 + metrics.ascentMm(text.style.font));
    // Measured in the font actually printed, so the position checks below hold for shrunk and
    // unshrunk texts alike.
    const double width = metrics.widthMm(run.text, run.font);
    if (c.shrinks) {
        EXPECT_LT(run.font.pointSize, 7);
        EXPECT_LE(width, c.boxWidth);
        // The size must be close to the largest that fits: the text fits as printed, and at 0.02
        // point more it would already be too wide. A layout that shrank in coarse steps would fail
        // here.
        EXPECT_GT(metrics.widthMm(run.text, FontSpec{run.font.family, run.font.pointSize + 0.02}), c.boxWidth)
            << "no larger size fits: " << run.font.pointSize;
        EXPECT_GE(run.baseline.x(), 10 - 1e-9);
        EXPECT_LE(run.baseline.x() + width, 10 + c.boxWidth + 1e-9);
    } else {
        EXPECT_EQ(run.font.pointSize, 7);
    }
    // The alignment must hold at the final size. A clipped text follows it too: centred words
    // wider than the box stick out equally on both sides, so their baseline starts left of x = 10.
    // The 1e-9 only absorbs rounding.
    switch (c.alignment) {
        case Alignment::Right:
            EXPECT_NEAR(run.baseline.x() + width, 10 + c.boxWidth, 1e-9);
            break;
        case Alignment::Center:
            EXPECT_NEAR(run.baseline.x() + width / 2, 10 + c.boxWidth / 2, 1e-9);
            break;
        case Alignment::Left:
            EXPECT_NEAR(run.baseline.x(), 10, 1e-9);
            break;
    }
}

// "146" appears at two widths: in 5.556 mm it keeps its 7 points although shrinking is allowed,
// and in 3.175 mm it has to shrink. The words have shrinkToFit off and stay at 7 points, so it is
// the flag and not the kind of text that decides.
INSTANTIATE_TEST_SUITE_P(
    DataTexts, TextFit,
    ::testing::Values(
        FitCase{"NumberThatFitsKeepsItsSize", "146", 5.556, Alignment::Right, true, false},
        FitCase{"EarTagTooWideShrinks", "105471643168641", 17.992, Alignment::Center, true, true},
        FitCase{"LotTooWideShrinks", "146", 3.175, Alignment::Right, true, true},
        FitCase{"LeftAlignedTooWideShrinks", "5,95", 3.0, Alignment::Left, true, true},
        FitCase{"WordsTooWideClipAsBefore", "MERCADO INTERNO", 10.0, Alignment::Left, false, false},
        FitCase{"CentredWordsTooWideClipAsBefore", "MERCADO INTERNO", 10.0, Alignment::Center, false, false}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::report
