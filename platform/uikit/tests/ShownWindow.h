#pragma once

#include <memory>

#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

namespace uikit::testing {

// A white window shown as the key window, whose screen `driver` checks after each step as a person would see it.
inline std::shared_ptr<UIWindow> shownWindow(TestDriver& driver, CGRect frame) {
    render::Backend::start();
    auto window = UIWindow::create(frame);
    window->setBackgroundColor(UIColor::white());
    window->makeKeyAndVisible();
    render::testing::checkScreenAfterEachStep(driver);
    return window;
}

}  // namespace uikit::testing
