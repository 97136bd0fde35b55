/*
 * Reads an option's value as the next word; the caller must have taken the option itself first.
 */
#include "tools/r10/CommandLine.h"

namespace r10::tools {

std::string Arguments::value(const std::string& option) {
    if (done())
        throw UsageError(option + " needs a value");
    return take();
}

}  // namespace r10::tools
