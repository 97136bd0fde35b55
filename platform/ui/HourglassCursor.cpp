/*
 * Pushes a wait cursor on Qt's override stack and pops it on destruction, so objects may nest.
 */
#include "platform/ui/HourglassCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace r10::ui {

HourglassCursor::HourglassCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassCursor::~HourglassCursor() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace r10::ui
