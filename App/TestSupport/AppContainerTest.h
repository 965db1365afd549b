#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "App/Shell/DI/DependencyProvider.h"
#include "App/TestSupport/FakeNetwork.h"
#include "App/TestSupport/TestDevice.h"
#include "platform/uikit/testing/TestDriver.h"

// The app's own container, filled as at launch, on a test device and with a fake network under the real
// gateways that answers on the main run loop. Time is virtual (the driver's). Each test starts from a freshly
// filled container, so nothing one test resolved reaches the next. Feature areas derive their fixtures from it.
class AppContainerTest : public ::testing::Test {
protected:
    AppContainerTest();
    void TearDown() override { driver.checkEndOfTest(); }

    // What the shared provider answers for T; a missing registration stops the program, as in the app.
    template <class T>
    static std::shared_ptr<T> resolve() {
        return DependencyProvider::resolve<T>();
    }

    TestDevice device;
    uikit::TestDriver driver;
    std::shared_ptr<FakeNetwork> network = FakeNetwork::create();
};
