#include "platform/ui/DesignFont.h"

#include <QWidget>

namespace r10::ui {
namespace {

// Every family name here is made at run time rather than taken from a literal: Qt's font cache keeps
// the names for the life of the process, and a literal's text goes away when the host unloads the
// plug-in.
QString standIn() {
    return QString::fromLatin1("Liberation Sans");
}

}  // namespace

QStringList designTypeface() {
    return {QString::fromLatin1("MS Sans Serif"), standIn()};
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

QFont tahomaFont(int pixels, bool bold) {
    QFont font;
    font.setFamilies({QString::fromLatin1("Tahoma"), standIn()});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void useParentFont(QWidget& window) {
    window.setAttribute(Qt::WA_WindowPropagation);
}

}  // namespace r10::ui
