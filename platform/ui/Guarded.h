// Every event handler of a form runs guarded: an exception ends the handler, never the application. A quiet
// abort ends it silently; any other failure is shown in the standard error box and the window stays usable.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace r10::ui {

// Runs `handler`; nothing it throws leaves this function. `window` parents the error box (may be null).
void runGuarded(QWidget* window, const std::function<void()>& handler);

namespace detail {

// Calls `handler` with the arguments when it takes them, with none otherwise.
template <typename Handler, typename... Arguments>
void callWithWhatItTakes(Handler& handler, Arguments&... arguments) {
    if constexpr (std::is_invocable_v<Handler&, Arguments&...>) {
        handler(arguments...);
    } else {
        handler();
    }
}

}  // namespace detail

// Connects `signal` of `sender` to `handler`, run guarded with `window` as the error box's parent. The
// handler receives the signal's arguments when it accepts them, and none otherwise. The connection lives as
// long as `window` (or `sender`, when `window` is null).
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QWidget* window, Handler handler) {
    QObject* context = window != nullptr ? static_cast<QObject*>(window) : static_cast<QObject*>(sender);
    // The choice between the two calls is made in a function template of its own: inside this lambda a
    // call without arguments would not depend on them, and clang checks it even where it is never made.
    return QObject::connect(sender, signal, context, [window, handler](auto&&... args) mutable {
        runGuarded(window, [&] { detail::callWithWhatItTakes(handler, args...); });
    });
}

}  // namespace r10::ui
