// Text on a raster page (preview, PNG) lies where it lies on paper: a right-aligned text that exactly fits
// its box is painted whole, its last glyph inside the box, at every resolution.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "platform/report/output/FileOutput.h"
#include "platform/report/template/DBText.h"
#include "platform/report/template/MemoryPipeline.h"
#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

struct RasterCase {
    const char* name;
    int dotsPerInch;
    double points;
};

void PrintTo(const RasterCase& row, std::ostream* out) {
    *out << row.name;
}

// The first column from the right that holds any ink, -1 on a blank image.
int rightmostInk(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 255) {
                return x;
            }
        }
    }
    return -1;
}

int differingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

class RasterText : public ::testing::TestWithParam<RasterCase> {};

TEST_P(RasterText, ARightAlignedTextThatFitsItsBoxPaintsWhole) {
    const RasterCase& c = GetParam();
    const QString legend = QStringLiteral("<= 5,95");
    const TextMetrics metrics;
    const ValueFormatter formatter{FormatConventions()};
    MemoryPipeline rows(QStringLiteral("legend"), {QStringLiteral("PH")}, {{legend}});
    DBText text(QStringLiteral("ph"));
    text.pipeline = &rows;
    text.field = QStringLiteral("PH");
    text.style.font.pointSize = c.points;
    text.style.alignment = Alignment::Right;
    text.geometry = QRectF(10, 5, metrics.widthMm(legend, text.style.font), 5);
    BandPrimitives laid;
    text.layout(LayoutContext{metrics, formatter, 1, QDateTime()}, laid);
    ASSERT_EQ(laid.fixed.size(), 1u);

    Page page{QSizeF(40, 15), laid.fixed};
    std::get<TextRun>(laid.fixed.front()).clip.reset();
    const Page unclipped{QSizeF(40, 15), laid.fixed};
    const QImage painted = FileOutput::renderPage(page, c.dotsPerInch).convertToFormat(QImage::Format_RGB32);
    const QImage whole =
        FileOutput::renderPage(unclipped, c.dotsPerInch).convertToFormat(QImage::Format_RGB32);

    ASSERT_EQ(painted.size(), whole.size());
    EXPECT_EQ(differingPixels(painted, whole), 0) << "pixels of the text's ink that its box cut off";
    // The last glyph's ink ends where the font's own outline puts it, to within a pixel.
    const double inkRightMm =
        text.geometry.left() +
        QFontMetricsF(TextMetrics::measuringFont(text.style.font)).boundingRect(legend).right() *
            TextMetrics::mmPerMeasuringPixel(text.style.font);
    const double inkRightDots = inkRightMm / 25.4 * c.dotsPerInch;
    EXPECT_NEAR(rightmostInk(whole) + 0.5, inkRightDots, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, RasterText,
    ::testing::Values(RasterCase{"At72Dpi7Points", 72, 7}, RasterCase{"At72Dpi8Points", 72, 8},
                      RasterCase{"At96Dpi7Points", 96, 7}, RasterCase{"At96Dpi8Points", 96, 8},
                      RasterCase{"At150Dpi7Points", 150, 7}, RasterCase{"At150Dpi8Points", 150, 8},
                      RasterCase{"At300Dpi7Points", 300, 7}, RasterCase{"At300Dpi8Points", 300, 8}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::report
