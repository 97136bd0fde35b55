// The plug-in's forms need a QApplication; a host written without Qt has none, so the plug-in creates one.
#pragma once

#include <QApplication>

namespace r10::ui {

// The running QApplication, created on first call when the process has none (it then lives until the process
// ends: it is never deleted). Throws std::logic_error when the process runs a QCoreApplication without
// widgets.
QApplication& ensureApplication();

// Whether ensureApplication created the running application.
bool ownsApplication();

}  // namespace r10::ui
