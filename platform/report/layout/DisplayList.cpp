/*
 * Moves a copy of a primitive, shifting whichever coordinates its type holds, and leaves the
 * original as it was.
 */
#include "platform/report/layout/DisplayList.h"

namespace r10::report {

Primitive translated(const Primitive& item, QPointF offset) {
    return std::visit(
        [&](auto copy) -> Primitive {
            using T = decltype(copy);
            if constexpr (std::is_same_v<T, TextRun>) {
                copy.baseline += offset;
                // The clip box must follow the baseline, or the text would be cut at its old
                // position.
                if (copy.clip) {
                    copy.clip->translate(offset);
                }
            } else if constexpr (std::is_same_v<T, Rule>) {
                copy.line.translate(offset);
            } else {
                copy.rect.translate(offset);
            }
            return copy;
        },
        item);
}

}  // namespace r10::report
