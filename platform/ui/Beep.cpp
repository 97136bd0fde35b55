/*
 * Sounds the system bell through Qt's application class.
 */
#include "platform/ui/Beep.h"

#include <QApplication>

namespace r10::ui {

void beep() {
    QApplication::beep();
}

}  // namespace r10::ui
