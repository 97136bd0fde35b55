// Shows the wait cursor for the lifetime of the object, also when the work it covers throws.
#pragma once

namespace r10::ui {

class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace r10::ui
