#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes one line to the console (stdout). Safe from any thread; lines never interleave.
void log(std::string_view line);

// Collects the console lines written while it lives, in place of printing them; tests read them back.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;

private:
    std::function<void(std::string_view)> previous_;
    std::vector<std::string> lines_;
};

// Shows `watcher` every console line written while it lives, whether printed or captured, as it is written (on
// the writer's thread, one line at a time). Tests use it to fail on lines that must never appear.
class ScopedLogWatch {
public:
    explicit ScopedLogWatch(std::function<void(std::string_view)> watcher);
    ~ScopedLogWatch();
    ScopedLogWatch(const ScopedLogWatch&) = delete;
    ScopedLogWatch& operator=(const ScopedLogWatch&) = delete;

private:
    std::function<void(std::string_view)> watcher_;
};

}  // namespace platform
