/*
 * Builds a journey fixture in a fixed order: the store, the server over it, a main bundle naming
 * that server, and then the app container. The bundle is process-wide, so the destructor puts the
 * earlier one back.
 */
#include "App/TestSupport/LoopbackAppTest.h"

#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/RunLoop.h"
#include "platform/render/testing/ScreenChecks.h"
#include "server/store/Store.h"
#include "server/testing/StoreServerTest.h"

LoopbackAppTest::LoopbackAppTest() : LoopbackAppTest(nullptr) {}

// The device is declared before the store, so its home folder exists by now. The fixed seed keeps
// the demo data the same between runs.
LoopbackAppTest::LoopbackAppTest(std::shared_ptr<platform::WallClock> serverClock)
    : store(std::make_shared<loopback::Store>(loopback::Store::Options{.folder = device.home.path() / "server",
                                                                       .seed = 7,
                                                                       .size = loopback::DemoSize::small,
                                                                       .clock = std::move(serverClock)})) {
    // Its journeys may end in what has no view.
    render::testing::checkScreenAfterEachStep(driver, render::testing::NoWindow::allowedWhenNoneWasShown);
    // Has to come first, since the host and certificate path put in the bundle are read from the
    // running server.
    startServerAgain();
    kits::Bundle bundle = previousBundle_;
    bundle.info.insert_or_assign("VedraServerHost", server->host());
    bundle.info.insert_or_assign("VedraServerCertificate", server->certificatePath().string());
    kits::Bundle::setMain(std::move(bundle));
    device.fillAppContainer();
}

LoopbackAppTest::~LoopbackAppTest() {
    // Answers still on their way must not reach the next test.
    platform::RunLoop::main().discardPending();
    kits::Bundle::setMain(previousBundle_);
}

void LoopbackAppTest::signIn() {
    using loopback::testing::await;
    // Tokens are stored before the two fetches, so these run signed in.
    resolve<KeychainService>()->setAuthTokens(await(
        resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    await(resolve<GlobalSettingsService>()->fetchGlobalSettings());
    await(resolve<AccountService>()->fetchAccount(std::nullopt));
}

void LoopbackAppTest::stopServer() {
    // The fixture still owns the store, so its contents outlast the server.
    server->stop();
    server.reset();
}

void LoopbackAppTest::startServerAgain() {
    // The first start passes port 0 and records the port the server reports; later starts pass
    // that recorded one.
    server = std::make_shared<loopback::Server>(loopback::Server::Options{
        .port = port_, .certificatePath = device.home.path() / "server-certificate.pem", .store = store});
    port_ = server->port();
}
