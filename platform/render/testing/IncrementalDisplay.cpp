#include "platform/render/testing/IncrementalDisplay.h"

#include <filesystem>
#include <string>

#include <QPainter>

#include "platform/render/WindowRenderer.h"
#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/views/UIWindow.h"

namespace render::testing {

IncrementalDisplay::IncrementalDisplay(std::shared_ptr<uikit::UIWindow> window) : window_(window), keyboard_(window) {
    if (window->hasDisplayHandler()) ADD_FAILURE() << "the window is already shown by another display";
    // The damage gathers in the window until it is painted.
    window->setDisplayHandler([] {});
    uikit::CATransaction::flush();
    window->takeDamage();
    shown_ = renderWindow(*window, 1);
}

IncrementalDisplay::~IncrementalDisplay() {
    if (const auto window = window_.lock()) window->setDisplayHandler(nullptr);
}

::testing::AssertionResult IncrementalDisplay::matchesFullPaint() {
    const auto window = window_.lock();
    if (!window) return ::testing::AssertionSuccess();
    uikit::CATransaction::flush();
    std::vector<uikit::CGRect> damage = window->takeDamage();
    if (damage.empty()) return ::testing::AssertionSuccess();
    keyboard_.addCovered(damage);
    {
        QPainter painter(&shown_);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const auto& rect : damage) paintWindow(*window, painter, rect);
    }
    const QImage whole = renderWindow(*window, 1);
    if (whole.size() != shown_.size()) {
        // The screen changed its size: there is nothing to compare with.
        shown_ = whole;
        return ::testing::AssertionSuccess();
    }
    QRect differing;
    for (int y = 0; y < whole.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(shown_.constScanLine(y));
        for (int x = 0; x < whole.width(); ++x)
            if (a[x] != b[x]) differing |= QRect(x, y, 1, 1);
    }
    if (differing.isEmpty()) return ::testing::AssertionSuccess();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string stem = test ? std::string(test->test_suite_name()) + "." + test->name() : "repaint";
    const auto folder = std::filesystem::path(VEDRA_SCREENSHOT_FAILURES);
    std::filesystem::create_directories(folder);
    const auto incremental = folder / (stem + ".incremental.png"), full = folder / (stem + ".full.png");
    shown_.save(QString::fromStdString(incremental.string()), "PNG");
    whole.save(QString::fromStdString(full.string()), "PNG");
    // Shown right from here on, so that one fault fails once.
    shown_ = whole;
    return ::testing::AssertionFailure() << "painting only the damage leaves the screen's " << differing.x() << ","
                                         << differing.y() << " " << differing.width() << "×" << differing.height()
                                         << " points different from a paint of the whole window: " << incremental
                                         << " against " << full;
}

}  // namespace render::testing
