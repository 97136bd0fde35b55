// The typeface the forms were designed in, MS Sans Serif. Where it is not installed, Liberation Sans keeps
// texts about as narrow as designed; the general fallback is much wider and would not fit the forms' fixed
// sizes.
#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

namespace r10::ui {

// The design typeface followed by its fallback, in the order they are tried.
QStringList designTypeface();

// A form's own font: the design typeface at 11 pixels.
QFont formFont();

// The design typeface at `points` points, bold or not, for captions set apart from the form's own font.
QFont designFont(int points, bool bold);

// Tahoma, the typeface of a few captions set apart in the design (the lookup dialogs' case options), at
// `pixels` pixels, bold or not. Where Tahoma is not installed the design typeface's stand-in takes its
// place, so that such captions stay as narrow as designed and the plug-in shows one typeface.
QFont tahomaFont(int pixels, bool bold);

// Makes `window` (a context menu, a message box: a window the plug-in opens over one of its widgets) take
// the font of the widget it opens over, as a child widget does. Qt gives a window the application's font
// otherwise, which is not the design typeface.
void useParentFont(QWidget& window);

}  // namespace r10::ui
