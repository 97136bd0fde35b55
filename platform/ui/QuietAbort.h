// The silent abort: a handler that has already told the user what went wrong (or decided that nothing needs
// saying) throws it to end the command without a further message.
#pragma once

#include <exception>

namespace r10::ui {

class QuietAbort : public std::exception {
public:
    const char* what() const noexcept override { return "quiet abort"; }
};

}  // namespace r10::ui
