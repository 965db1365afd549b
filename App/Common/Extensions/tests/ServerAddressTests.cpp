/*
 * Checks how the address of a server file is put together: the host comes from the bundle or a
 * default, the files address is built on it, and a relative path is joined to that.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "App/Common/Extensions/ServerAddress.h"
#include "platform/kits/Bundle.h"

namespace {

TEST(ServerAddressTest, RelativePathsJoinTheFilesAddressWithEveryDoubledSlashMadeOne) {
    struct Case {
        const char* name;
        std::string path, address;
    };
    // Written out in full so that the files address for host "h:1" is checked along with the
    // joining.
    const std::string files = "https://h:1/api/files/web";
    for (const auto& c : {
             Case{"plain", "/docs/terms.html", files + "/docs/terms.html"},
             Case{"\"//\" inside", "/docs//terms.html", files + "/docs/terms.html"},
             Case{"\"///\" in one pass keeps two", "/docs///terms.html", files + "/docs//terms.html"},
             Case{"\"////\" is two pairs", "/docs////terms.html", files + "/docs//terms.html"},
             Case{"leading \"//\"", "//docs/terms.html", files + "/docs/terms.html"},
             Case{"no leading slash gets one", "docs/terms.html", files + "/docs/terms.html"},
             Case{"trailing \"//\"", "/docs//", files + "/docs/"},
             Case{"empty", "", files + "/"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(serverFileAddress(serverFilesAddress("h:1"), c.path), c.address);
    }
}

TEST(ServerAddressTest, TheHostIsTheBundlesSettingElseTheLoopbackBackEnd) {
    // The main bundle is shared by the whole process, so it is saved here and put back at the end.
    // The checks between are non-fatal, so a failing one still reaches that step.
    const kits::Bundle before = kits::Bundle::main();
    kits::Bundle::setMain({});
    EXPECT_EQ(serverHost(), defaultServerHost);
    EXPECT_EQ(serverFilesAddress(), std::string("https://") + defaultServerHost + "/api/files/web");

    kits::Bundle bundle;
    bundle.info.insert_or_assign("VedraServerHost", "vedra.example:8443");
    kits::Bundle::setMain(std::move(bundle));
    EXPECT_EQ(serverHost(), "vedra.example:8443");
    EXPECT_EQ(serverFilesAddress(), "https://vedra.example:8443/api/files/web");
    kits::Bundle::setMain(before);
}

}  // namespace
