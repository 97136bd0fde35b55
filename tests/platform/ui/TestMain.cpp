// The UI tests run inside the application the plug-in would create for a host without one. It is created when
// the tests run, not when they are only listed (test discovery runs without a display platform).
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

namespace {

class UiApplication : public testing::Environment {
public:
    void SetUp() override { r10::ui::ensureApplication(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new UiApplication);
    return RUN_ALL_TESTS();
}
