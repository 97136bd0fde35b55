// Removes files when the process is ended by SIGINT, SIGTERM or SIGHUP, so that an interrupted run leaves
// none of the files it was making.
#pragma once

#include <signal.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace r10::tools {

class InterruptCleanup {
public:
    // From now until destruction, each of the three signals removes paths and then ends the process by that
    // signal, as it would have without this; a signal that was ignored stays ignored. One object at a time.
    explicit InterruptCleanup(const std::vector<std::filesystem::path>& paths);
    // Puts back the actions the signals had before.
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

private:
    std::vector<std::string> paths_;
    std::vector<const char*> names_;  // the C strings of paths_, ending with a null pointer, for the handler
    std::vector<std::pair<int, struct sigaction>>
        previous_;  // the signals handled, with their actions before
};

}  // namespace r10::tools
