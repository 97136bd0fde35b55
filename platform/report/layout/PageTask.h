// Work of a report run that can stop where a page is complete and go on later from the same point.
//
// The placer and the run's walk over the master are coroutines of this type: a band whose subreport fills
// many pages (a chamber's thousand readings) hands out its first page as soon as that page is complete, and
// the rest of the band is placed when the caller asks for the next page. A task starts when it is awaited or
// run, passes control to the task it awaits and back without growing the stack, and carries what it throws to
// the task that awaits it.
//
// Only a page end stops a task (PageEnd); the task that runs it, or its first resume, gets control back
// there, and resuming the handle the pager keeps goes on from that point.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace r10::report {

template <typename T>
class PageTask;

namespace detail {

class PagePromiseBase {
public:
    std::suspend_always initial_suspend() noexcept { return {}; }

    // Hands control back to the awaiting task, or to whoever resumed this one when none awaits it.
    auto final_suspend() noexcept {
        struct ToContinuation {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept {
                return continuation ? continuation : std::noop_coroutine();
            }
            void await_resume() noexcept {}
            std::coroutine_handle<> continuation;
        };
        return ToContinuation{continuation_};
    }

    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    void setContinuation(std::coroutine_handle<> continuation) { continuation_ = continuation; }

    void rethrowIfFailed() const {
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    std::coroutine_handle<> continuation_;
    std::exception_ptr error_;
};

template <typename T>
class PagePromise : public PagePromiseBase {
public:
    PageTask<T> get_return_object() noexcept;
    void return_value(T value) { value_ = std::move(value); }
    T result() {
        rethrowIfFailed();
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
};

template <>
class PagePromise<void> : public PagePromiseBase {
public:
    PageTask<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void result() const { rethrowIfFailed(); }
};

}  // namespace detail

template <typename T>
class [[nodiscard]] PageTask {
public:
    using promise_type = detail::PagePromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit PageTask(Handle handle) noexcept : handle_(handle) {}
    PageTask(PageTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    PageTask& operator=(PageTask&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    PageTask(const PageTask&) = delete;
    PageTask& operator=(const PageTask&) = delete;
    ~PageTask() { destroy(); }

    // Awaited by another task: this one runs until it ends, then the awaiting one goes on with its result.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().setContinuation(awaiting);
        return handle_;
    }
    T await_resume() { return handle_.promise().result(); }

    // Runs the task until it ends or stops at a page end; true when it ended. A task that stopped goes on
    // when the handle its pager kept is resumed.
    bool start() {
        handle_.resume();
        return handle_.done();
    }
    bool done() const noexcept { return handle_.done(); }
    // The result of an ended task; rethrows what it threw.
    T result() { return handle_.promise().result(); }

    // The result of a task that must end without stopping (its pager never stops at page ends).
    T runToEnd() {
        if (!start())
            throw std::logic_error("a placement stopped at a page end where none may stop it");
        return result();
    }

private:
    void destroy() noexcept {
        if (handle_)
            handle_.destroy();
    }

    Handle handle_;
};

namespace detail {

template <typename T>
PageTask<T> PagePromise<T>::get_return_object() noexcept {
    return PageTask<T>(std::coroutine_handle<PagePromise<T>>::from_promise(*this));
}

inline PageTask<void> PagePromise<void>::get_return_object() noexcept {
    return PageTask<void>(std::coroutine_handle<PagePromise<void>>::from_promise(*this));
}

}  // namespace detail

}  // namespace r10::report
