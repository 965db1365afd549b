#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "App/Shell/DI/DependencyProvider.h"
#include "App/TestSupport/TestDevice.h"
#include "platform/core/Clock.h"
#include "platform/kits/Bundle.h"
#include "platform/uikit/testing/TestDriver.h"
#include "server/Server.h"

// The app's real container, network service included, pointed at an in-process loopback server over a small
// demo store, on a test device: for journeys from screen to store. The server answers from its own threads;
// wait for its answers with platform::runMainLoopUntil, while the driver's virtual time runs the animations.
class LoopbackAppTest : public ::testing::Test {
protected:
    LoopbackAppTest();
    // The store reads the time from `serverClock`, so tokens can expire and requests move on in a test.
    explicit LoopbackAppTest(std::shared_ptr<platform::WallClock> serverClock);
    ~LoopbackAppTest() override;
    void TearDown() override { driver.checkEndOfTest(); }

    template <class T>
    static std::shared_ptr<T> resolve() {
        return DependencyProvider::resolve<T>();
    }

    // The demo customer signed in as a start-up leaves the app: the tokens stored, the global settings and the
    // account fetched.
    void signIn();
    // The back end goes away: connections to its port are refused until it is started again.
    void stopServer();
    // The back end comes back on the same port, certificate file and store, with what the store held.
    void startServerAgain();

    TestDevice device;
    std::shared_ptr<loopback::Store> store;
    std::shared_ptr<loopback::Server> server;
    uikit::TestDriver driver;

private:
    kits::Bundle previousBundle_ = kits::Bundle::main();
    int port_ = 0;
};
