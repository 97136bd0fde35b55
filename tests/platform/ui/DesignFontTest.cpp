/*
 * Checks that the fonts of the forms ask for a design typeface first and name Liberation Sans as
 * the family to draw with when that one is not installed. Most checks read the request (families,
 * size, weight), which is the same on every machine; the ones through QFontInfo read what the
 * installed fonts resolve it to. The last test follows a font from a form to a menu opened over
 * it.
 */
#include "platform/ui/DesignFont.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QMenu>
#include <QWidget>

namespace r10::ui {
namespace {

TEST(DesignFont, MsSansSerifComesFirstAndLiberationSansStandsIn) {
    EXPECT_EQ(designTypeface(), (QStringList{"MS Sans Serif", "Liberation Sans"}));
}

TEST(DesignFont, FormFontIsTheDesignTypefaceAtElevenPixels) {
    const QFont font = formFont();
    EXPECT_EQ(font.families(), (QStringList{"MS Sans Serif", "Liberation Sans"}));
    EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
    // QFont gives -1 here for a font sized in points, so this also proves that the size was set in
    // pixels.
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.bold());
}

struct PointCase {
    int points;
    bool bold;
};

TEST(DesignFont, DesignFontIsTheDesignTypefaceAtTheGivenPointsAndWeight) {
    for (const PointCase& sized : {PointCase{8, true}, PointCase{8, false}, PointCase{10, true}}) {
        SCOPED_TRACE(testing::Message() << sized.points << (sized.bold ? " bold" : ""));
        const QFont font = designFont(sized.points, sized.bold);
        EXPECT_EQ(font.families(), (QStringList{"MS Sans Serif", "Liberation Sans"}));
        // The reverse of the pixel fonts: pointSize() would be -1 had the size been set in pixels.
        EXPECT_EQ(font.pointSize(), sized.points);
        EXPECT_EQ(font.bold(), sized.bold);
    }
}

TEST(DesignFont, TahomaFontHasTheDesignStandInAtTheGivenPixels) {
    const QFont font = tahomaFont(9, true);
    EXPECT_EQ(font.families(), (QStringList{"Tahoma", "Liberation Sans"}));
    EXPECT_EQ(font.pixelSize(), 9);
    EXPECT_TRUE(font.bold());
    // Without Tahoma the stand-in draws, not the general fallback, which is much wider.
    EXPECT_TRUE((QStringList{"Tahoma", "Liberation Sans"}).contains(QFontInfo(font).family()))
        << QFontInfo(font).family().toStdString();
}

TEST(DesignFont, WindowOverAFormTakesTheFormsFont) {
    QWidget form;
    form.setFont(formFont());
    QMenu menu(&form);
    // Guards the test itself: were the fonts equal already, the check after useParentFont would
    // prove nothing.
    ASSERT_NE(menu.font(), form.font()) << "Qt gives a window the application's font";
    useParentFont(menu);
    EXPECT_EQ(menu.font(), form.font());
    EXPECT_EQ(QFontInfo(menu.font()).family(), QStringLiteral("Liberation Sans"));
    // A later change of the form's font reaches it too.
    form.setFont(designFont(8, false));
    // The menu had 11 pixels, a point size of -1, and now reads 8 without a second call to
    // useParentFont.
    EXPECT_EQ(menu.font().pointSize(), 8);
}

}  // namespace
}  // namespace r10::ui
