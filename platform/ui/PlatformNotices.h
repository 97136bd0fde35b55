// Qt's notices about what the window system lacks (an off-screen platform that cannot raise a window or
// grab the keyboard, a session without a runtime folder): true, and of no concern to a person running our
// programs, so a program of ours may drop them. Every other message goes on to the handler before.
// Only for our own programs: the plug-in leaves the messages of its host's process alone.
#pragma once

namespace r10::ui {

// Installs the filter for the rest of the process.
void dropPlatformNotices();

}  // namespace r10::ui
