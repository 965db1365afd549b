#include "platform/render/testing/ScreenChecks.h"

#include <memory>

#include <gtest/gtest.h>

// Before any Qt header: Qt's "emit" keyword macro would rewrite the relays' emit().
#include "platform/core/RunLoop.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/testing/CoveredButtons.h"
#include "platform/uikit/testing/ScrollOffsets.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/views/UIWindow.h"

#include "platform/render/testing/IncrementalDisplay.h"

namespace render::testing {

void checkScreenAfterEachStep(uikit::TestDriver& driver) {
    driver.checkAfterEachStep([display = std::shared_ptr<IncrementalDisplay>()]() mutable {
        const auto window = uikit::UIApplication::shared().keyWindow();
        if (display && display->window() != window) display.reset();
        if (!window || window->isHidden()) return;
        // Frames in the middle of an animation are left to gather their damage into the first one after it.
        if (!uikit::UIView::runningAnimations().empty()) return;
        if (display)
            EXPECT_TRUE(display->matchesFullPaint());
        else if (!window->hasDisplayHandler())
            display = std::make_shared<IncrementalDisplay>(window);
        // What a person sees is what the end of this turn lays out.
        uikit::CATransaction::flush();
        for (const auto& covered : uikit::coveredButtons(*window)) ADD_FAILURE() << covered;
        for (const auto& outOfRange : uikit::scrollViewsOutOfRange(*window)) ADD_FAILURE() << outOfRange;
    });
}

}  // namespace render::testing
