/*
 * Passes a line first to the registered watchers, then to the current sink or, with none set, to
 * stdout. One mutex covers the sink, the watcher list, captured lines and the writing itself,
 * which keeps lines whole. It is held while watchers and sinks run and is not recursive, so
 * neither may call log().
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(std::string_view)>& logSink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

std::vector<const std::function<void(std::string_view)>*>& logWatchers() {
    static std::vector<const std::function<void(std::string_view)>*> watchers;
    return watchers;
}

}  // namespace

void log(std::string_view line) {
    std::lock_guard lock(logMutex());
    for (const auto* watcher : logWatchers()) (*watcher)(line);
    if (auto& sink = logSink()) {
        sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

ScopedLogCapture::ScopedLogCapture() {
    std::lock_guard lock(logMutex());
    // The former sink is kept for the destructor to put back, so nested captures must end in
    // reverse order of creation.
    previous_ = std::exchange(logSink(), [this](std::string_view line) { lines_.emplace_back(line); });
}

ScopedLogCapture::~ScopedLogCapture() {
    std::lock_guard lock(logMutex());
    logSink() = std::move(previous_);
}

std::vector<std::string> ScopedLogCapture::lines() const {
    std::lock_guard lock(logMutex());
    return lines_;
}

bool ScopedLogCapture::contains(std::string_view text) const {
    std::lock_guard lock(logMutex());
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

ScopedLogWatch::ScopedLogWatch(std::function<void(std::string_view)> watcher) : watcher_(std::move(watcher)) {
    std::lock_guard lock(logMutex());
    // The list holds the member's address, which stays valid because the watch cannot be copied.
    logWatchers().push_back(&watcher_);
}

ScopedLogWatch::~ScopedLogWatch() {
    // Taking the lock waits out a log() call in progress, so the watcher is not running when it is
    // destroyed.
    std::lock_guard lock(logMutex());
    auto& watchers = logWatchers();
    watchers.erase(std::remove(watchers.begin(), watchers.end(), &watcher_), watchers.end());
}

}  // namespace platform
