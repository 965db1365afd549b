#include "platform/render/testing/IncrementalDisplay.h"

#include <cmath>
#include <filesystem>
#include <string>

#include <QPainter>

#include "platform/render/ImageBytes.h"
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
    if (!window) return ::testing::AssertionFailure() << "the window is gone: there is nothing to compare";
    uikit::CATransaction::flush();
    // Compared also when nothing was damaged: a view that changed without asking to be drawn shows so.
    std::vector<uikit::CGRect> damage = window->takeDamage();
    keyboard_.addCovered(damage);
    {
        QPainter painter(&shown_);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const auto& rect : damage) paintWindow(*window, painter, rect);
    }
    // The whole paint goes into the image kept from the last one: a fresh image of the screen's size each step
    // costs more than painting it.
    window->layoutIfNeeded();
    const QSize size(int(std::ceil(window->bounds().width())), int(std::ceil(window->bounds().height())));
    if (whole_.size() != size) whole_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    whole_.fill(Qt::black);
    {
        QPainter painter(&whole_);
        paintWindow(*window, painter);
    }
    if (whole_.size() != shown_.size()) {
        // The screen changed its size: there is nothing to compare with.
        shown_ = whole_.copy();
        return ::testing::AssertionSuccess();
    }
    auto result = sameAsWholePaint(shown_, whole_, "painting only the damage", "incremental");
    // Shown right from here on, so that one fault fails once.
    std::swap(shown_, whole_);
    return result;
}

::testing::AssertionResult sameAsWholePaint(const QImage& shown, const QImage& whole, const std::string& what,
                                            const std::string& suffix) {
    if (whole.size() != shown.size())
        return ::testing::AssertionFailure() << what << " shows " << shown.width() << "×" << shown.height()
                                             << " pixels, a paint of the whole window " << whole.width() << "×"
                                             << whole.height();
    // Images of one format with the same bytes are alike; most comparisons end here.
    if (sameBytes(whole, shown)) return ::testing::AssertionSuccess();
    const QImage a = whole.convertToFormat(QImage::Format_RGB32), b = shown.convertToFormat(QImage::Format_RGB32);
    QRect differing;
    for (int y = 0; y < a.height(); ++y) {
        const auto* wholeRow = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* shownRow = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (wholeRow[x] != shownRow[x]) differing |= QRect(x, y, 1, 1);
    }
    if (differing.isEmpty()) return ::testing::AssertionSuccess();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string stem = test ? std::string(test->test_suite_name()) + "." + test->name() : "repaint";
    const auto folder = std::filesystem::path(VEDRA_SCREENSHOT_FAILURES);
    std::filesystem::create_directories(folder);
    const auto shownFile = folder / (stem + "." + suffix + ".png"), full = folder / (stem + ".full.png");
    b.save(QString::fromStdString(shownFile.string()), "PNG");
    a.save(QString::fromStdString(full.string()), "PNG");
    return ::testing::AssertionFailure() << what << " leaves the screen's " << differing.x() << "," << differing.y() << " "
                                         << differing.width() << "×" << differing.height()
                                         << " pixels different from a paint of the whole window: " << shownFile << " against "
                                         << full;
}

}  // namespace render::testing
