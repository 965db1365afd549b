#include <iostream>
#include <string>
#include <string_view>

#include "App/Common/Extensions/ServerAddress.h"
#include "App/Program/AppDevice.h"
#include "App/Root/AppDelegate.h"
#include "platform/render/ApplicationMain.h"

namespace {

int usage(std::string_view problem) {
    std::cerr << problem << "\nUsage: Vedra_Tamrin [--server HOST:PORT] [--certificate PATH]\n";
    return 2;
}

}  // namespace

// The app in a desktop window of one phone screen, against the server it is given (the loopback back end on its
// default port otherwise).
int main(int argc, char** argv) {
    std::string host = defaultServerHost;
    std::string certificate;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag != "--server" && flag != "--certificate") continue;  // the rest is Qt's
        if (i + 1 >= argc) return usage(std::string(flag) + " needs a value");
        (flag == "--server" ? host : certificate) = argv[++i];
    }
    setUpAppDevice(host, certificate);
    return render::UIApplicationMain(argc, argv, [] { return AppDelegate::create(); });
}
