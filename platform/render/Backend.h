#pragma once

#include <memory>

namespace render {

class QtTextMeasurer;

// The Qt side of the platform, one per process. Starting it makes a QGuiApplication on the offscreen platform
// unless the process already has one (a desktop window makes its own first), and installs the Qt text measurer
// for the toolkit's text views. Main thread only.
class Backend {
public:
    // The process's backend, started by the first call.
    static Backend& start();

    const QtTextMeasurer& textMeasurer() const { return *textMeasurer_; }

private:
    Backend();

    std::shared_ptr<const QtTextMeasurer> textMeasurer_;
};

}  // namespace render
