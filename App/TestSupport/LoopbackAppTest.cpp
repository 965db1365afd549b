#include "App/TestSupport/LoopbackAppTest.h"

#include "platform/core/RunLoop.h"
#include "server/store/Store.h"

LoopbackAppTest::LoopbackAppTest()
    : server(std::make_shared<loopback::Server>(loopback::Server::Options{
          .store = std::make_shared<loopback::Store>(loopback::Store::Options{
              .folder = device.home.path() / "server", .seed = 7, .size = loopback::DemoSize::small})})) {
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
