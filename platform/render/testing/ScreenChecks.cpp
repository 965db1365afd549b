#include "platform/render/testing/ScreenChecks.h"

#include <memory>

#include <gtest/gtest.h>

// Before any Qt header: Qt's "emit" keyword macro would rewrite the relays' emit().
#include "platform/core/RunLoop.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/testing/CoveredButtons.h"
#include "platform/uikit/testing/ScrollOffsets.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/views/UIWindow.h"

#include "platform/render/testing/IncrementalDisplay.h"

namespace render::testing {
namespace {

using Moment = uikit::TestDriver::Moment;

// What the checks look at: the key window, held from when it becomes key (or from the checks' start) until the
// driver ends, as the application holds it weakly and a fixture may let go of it before its driver ends.
class Checks {
public:
    explicit Checks(NoWindow noWindow) : noWindow_(noWindow) {
        auto& application = uikit::UIApplication::shared();
        follow(application.keyWindow());
        application.windowDidBecomeKeyNotification()
            .subscribe([this](const std::shared_ptr<uikit::UIWindow>& window) { follow(window); })
            .disposed(bag_);
    }
    Checks(const Checks&) = delete;
    Checks& operator=(const Checks&) = delete;

    void check(Moment moment) {
        if (!window_ || window_->isHidden()) {
            if (moment == Moment::endOfTest && (window_ || noWindow_ == NoWindow::fails))
                ADD_FAILURE() << "the test ends with no window shown: the screen checks had nothing to compare";
            return;
        }
        // Frames in the middle of an animation are left to gather their damage into the first one after it.
        if (!uikit::UIView::runningAnimations().empty()) return;
        if (display_)
            EXPECT_TRUE(display_->matchesFullPaint());
        else if (!window_->hasDisplayHandler())
            display_ = std::make_unique<IncrementalDisplay>(window_);
        // What a person sees is what the end of this turn lays out.
        uikit::CATransaction::flush();
        for (const auto& covered : uikit::coveredButtons(*window_)) ADD_FAILURE() << covered;
        for (const auto& outOfRange : uikit::scrollViewsOutOfRange(*window_)) ADD_FAILURE() << outOfRange;
    }

private:
    void follow(std::shared_ptr<uikit::UIWindow> window) {
        if (!window || window == window_) return;
        display_.reset();
        window_ = std::move(window);
    }

    const NoWindow noWindow_;
    std::shared_ptr<uikit::UIWindow> window_;
    std::unique_ptr<IncrementalDisplay> display_;
    rx::DisposeBag bag_;
};

}  // namespace

void checkScreenAfterEachStep(uikit::TestDriver& driver, NoWindow noWindow) {
    driver.checkAfterEachStep([checks = std::make_shared<Checks>(noWindow)](Moment moment) { checks->check(moment); });
}

}  // namespace render::testing
