#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/report/layout/DisplayList.h"

namespace r10::report {
namespace {

// A page packs its primitives and gives each back as it was put, in its order: texts with and without a
// clip, an empty one, texts apart and side by side, boxes filled, outlined or both, rules and a picture.
TEST(PageItems, GiveBackEveryPrimitiveAsItWasPut) {
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const FontSpec bold{QStringLiteral("Arial"), 7.5, true, false};
    const std::vector<Primitive> put{
        TextRun{QPointF(1.25, 3.1), QStringLiteral("Câmara 07"), bold, QColor(0x10, 0x20, 0x30),
                QRectF(1, 1, 20.5, 3)},
        Box{QRectF(0, 0, 100, 32), std::nullopt, QColor(Qt::black), kThinPenMm},
        TextRun{QPointF(2, 9), QString(), FontSpec{}, QColor(Qt::black), std::nullopt},
        TextRun{QPointF(2.000001, 12.3456789), QStringLiteral("5,40"), FontSpec{}, QColor(Qt::white),
                std::nullopt},
        Box{QRectF(3, 4, 5, 6), QColor(0xC0, 0xC0, 0xC0, 0x80), std::nullopt, 0.2},
        Rule{QLineF(50, 0, 50, 32), QColor(Qt::blue), 0.5},
        Picture{QRectF(0, 1.058, 44.979, 16.404), logo},
        Box{QRectF(7, 8, 9, 10), QColor(Qt::red), QColor(Qt::green), kThinPenMm},
        TextRun{QPointF(8, 9), QStringLiteral("Registro de pH em Meias Carcaças"), bold, QColor(Qt::black),
                QRectF(7, 8, 9, 10)},
    };
    const PageItems items(put);
    ASSERT_EQ(items.size(), put.size());
    for (std::size_t i = 0; i < put.size(); ++i)
        EXPECT_EQ(items[i], put[i]) << "item " << i;
    EXPECT_EQ(std::get<TextRun>(items[3]).baseline.y(), 12.3456789) << "positions keep their precision";
    EXPECT_EQ(std::get<Picture>(items.at(6)).image, logo);
    EXPECT_THROW(items.at(put.size()), std::out_of_range);

    // A copy taken before the page grew keeps what the page had then.
    PageItems grown = items;
    grown.push_back(Rule{QLineF(0, 0, 1, 1), QColor(Qt::black), kThinPenMm});
    grown.squeeze();
    EXPECT_EQ(items.size(), put.size());
    EXPECT_EQ(grown.size(), put.size() + 1);
    EXPECT_EQ(std::get<TextRun>(grown[8]).text, QStringLiteral("Registro de pH em Meias Carcaças"));
    EXPECT_FALSE(items == grown);
}

struct MovedCase {
    const char* name;
    Primitive put;
    Primitive expected;
};

// A band's primitive goes onto the page at the band's place: every coordinate moves by the band's corner,
// sizes, texts and styles stay.
TEST(PageItems, PutAtABandsPlaceMovesEveryCoordinate) {
    const double dx = 10.5;
    const double dy = 200.25;
    QImage logo(2, 2, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const FontSpec bold{QStringLiteral("Arial"), 7.5, true, false};
    const std::vector<MovedCase> rows{
        {"clipped text",
         TextRun{QPointF(1.25, 3.1), QStringLiteral("Câmara 07"), bold, QColor(Qt::black),
                 QRectF(1, 1, 20.5, 3)},
         TextRun{QPointF(1.25 + dx, 3.1 + dy), QStringLiteral("Câmara 07"), bold, QColor(Qt::black),
                 QRectF(1 + dx, 1 + dy, 20.5, 3)}},
        {"text without a clip",
         TextRun{QPointF(2, 9), QStringLiteral("5,40"), FontSpec{}, QColor(Qt::red), {}},
         TextRun{QPointF(2 + dx, 9 + dy), QStringLiteral("5,40"), FontSpec{}, QColor(Qt::red), {}}},
        {"box", Box{QRectF(3, 4, 5, 6), QColor(Qt::gray), QColor(Qt::black), 0.2},
         Box{QRectF(3 + dx, 4 + dy, 5, 6), QColor(Qt::gray), QColor(Qt::black), 0.2}},
        {"slanted rule", Rule{QLineF(1, 2, 30, 4), QColor(Qt::blue), 0.5},
         Rule{QLineF(1 + dx, 2 + dy, 30 + dx, 4 + dy), QColor(Qt::blue), 0.5}},
        {"picture", Picture{QRectF(0, 1.058, 44.979, 16.404), logo},
         Picture{QRectF(dx, 1.058 + dy, 44.979, 16.404), logo}},
    };
    PageItems page;
    for (const MovedCase& row : rows) {
        page.push_back(row.put, QPointF(dx, dy));
    }
    ASSERT_EQ(page.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(page[i], rows[i].expected) << rows[i].name;
    }
}

}  // namespace
}  // namespace r10::report
