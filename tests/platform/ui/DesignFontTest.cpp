#include "platform/ui/DesignFont.h"

#include <gtest/gtest.h>

namespace r10::ui {
namespace {

TEST(DesignFont, MsSansSerifComesFirstAndLiberationSansStandsIn) {
    EXPECT_EQ(designTypeface(), (QStringList{"MS Sans Serif", "Liberation Sans"}));
}

TEST(DesignFont, FormFontIsTheDesignTypefaceAtElevenPixels) {
    const QFont font = formFont();
    EXPECT_EQ(font.families(), (QStringList{"MS Sans Serif", "Liberation Sans"}));
    EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.bold());
}

}  // namespace
}  // namespace r10::ui
