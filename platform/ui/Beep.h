// The workstation's short warning sound, for refused keys and values.
#pragma once

namespace r10::ui {

void beep();

}  // namespace r10::ui
