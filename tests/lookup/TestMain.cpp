// The lookup dialogs' tests run inside the application the plug-in creates for a host without one, on
// the offscreen platform unless a platform is asked for (a display, to look at the dialogs).
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    r10::ui::ensureApplication();
    return RUN_ALL_TESTS();
}
