#include "platform/ui/DesignFont.h"

namespace r10::ui {

QStringList designTypeface() {
    // Made at run time rather than as literals: Qt's font cache keeps the names for the life of the
    // process, and a literal's text goes away when the host unloads the plug-in.
    return {QString::fromLatin1("MS Sans Serif"), QString::fromLatin1("Liberation Sans")};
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
