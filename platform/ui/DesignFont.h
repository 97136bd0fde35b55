// The typeface the forms were designed in, MS Sans Serif. Where it is not installed, Liberation Sans keeps
// texts about as narrow as designed; the general fallback is much wider and would not fit the forms' fixed
// sizes.
#pragma once

#include <QFont>
#include <QStringList>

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

}  // namespace r10::ui
