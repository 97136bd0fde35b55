// A signal handler may call only async-signal-safe functions, so everything it needs is made beforehand: the
// names as C strings, reached through one lock-free atomic pointer. unlink, sigaction and raise are safe.
#include "tools/r10/InterruptCleanup.h"

#include <unistd.h>

#include <array>
#include <atomic>

namespace r10::tools {
namespace {

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

std::atomic<const char* const*> removedOnSignal{nullptr};
static_assert(std::atomic<const char* const*>::is_always_lock_free);

extern "C" void removeAndEnd(int signal) {
    for (const char* const* name = removedOnSignal.load(); name && *name; ++name)
        ::unlink(*name);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its handler runs, so the process ends by it as soon as the handler returns.
    raise(signal);
}

}  // namespace

InterruptCleanup::InterruptCleanup(const std::vector<std::filesystem::path>& paths) {
    for (const auto& path : paths)
        paths_.push_back(path.string());
    for (const std::string& path : paths_)
        names_.push_back(path.c_str());
    names_.push_back(nullptr);
    removedOnSignal.store(names_.data());

    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    // A second signal waits until the first has removed the files.
    for (const int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : kSignals) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        // A signal ignored by whoever started the run (nohup ignores SIGHUP) is left ignored.
        if (before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
        previous_.push_back({signal, before});
    }
}

InterruptCleanup::~InterruptCleanup() {
    for (const auto& [signal, before] : previous_)
        sigaction(signal, &before, nullptr);
    removedOnSignal.store(nullptr);
}

}  // namespace r10::tools
