#include "platform/render/testing/DesktopWindowPaint.h"

// Before any Qt header: Qt's "emit" keyword macro would rewrite the relays' emit().
#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/views/UIWindow.h"

#include <QImage>
#include <QScreen>

#include "platform/render/DesktopWindow.h"
#include "platform/render/WindowRenderer.h"
#include "platform/render/testing/IncrementalDisplay.h"

namespace render::testing {

std::optional<::testing::AssertionResult> showsWholePaint(DesktopWindow& desktop) {
    auto& window = *desktop.uiWindow();
    uikit::CATransaction::flush();
    if (!uikit::UIView::runningAnimations().empty()) return std::nullopt;
    // Damage not yet painted is handed back to the window for its next frame.
    const auto unpainted = window.takeDamage();
    for (const auto& rect : unpainted) window.addDamage(rect);
    if (!unpainted.empty()) return std::nullopt;
    const QImage grabbed = desktop.screen()->grabWindow(desktop.winId()).toImage();
    return sameAsWholePaint(grabbed, renderWindow(window, qreal(grabbed.width()) / window.bounds().width()),
                            "the desktop window", "window");
}

}  // namespace render::testing
