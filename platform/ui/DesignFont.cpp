#include "platform/ui/DesignFont.h"

namespace r10::ui {

QStringList designTypeface() {
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")};
}

QFont formFont() {
    QFont font;
    font.setFamilies(designTypeface());
    font.setPixelSize(11);
    return font;
}

QFont designFont(int points, bool bold) {
    QFont font;
    font.setFamilies(designTypeface());
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

}  // namespace r10::ui
