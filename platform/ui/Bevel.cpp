/*
 * Paints the etched line in palette colours and lets mouse events through to what lies beneath.
 */
#include "platform/ui/Bevel.h"

#include <QPainter>

namespace r10::ui {

Bevel::Bevel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // At height 10 the dark line is on row 8 and the light one on row 9.
    const int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bottom - 1, width() - 1, bottom - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, bottom, width() - 1, bottom);
}

}  // namespace r10::ui
