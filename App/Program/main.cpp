#include <iostream>
#include <string>
#include <string_view>

#include "App/Resources/R.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "App/Shell/RootFlow/AppDelegate.h"
#include "platform/core/Log.h"
#include "platform/kits/Bundle.h"
#include "platform/kits/StandardPaths.h"
#include "platform/kits/images/ImageLoader.h"
#include "platform/kits/share/DesktopUrlOpener.h"
#include "platform/kits/web/WKWebView.h"
#include "platform/render/ApplicationMain.h"

namespace {

// What the phone would know of the app from its bundle; the server and its certificate may be given at start.
kits::Bundle appBundle(const std::string& serverHost, const std::string& certificate) {
    kits::Bundle bundle{
        .bundleIdentifier = "ru.vedra.tamrin",
        .info = {{"CFBundleShortVersionString", "1.0"},
                 {"CFBundleVersion", "1"},
                 {"VedraServerHost", serverHost},
                 {AppDelegate::mapKitApiKeySetting, "3f1c2a9e-7b4d-4e8a-9c61-5d2f0b7a8e13"}},
        .resourceDirectory = AppResources::folder(),
        .preferredLocalizations = {"ru"},
    };
    if (!certificate.empty()) bundle.info.insert_or_assign("VedraServerCertificate", certificate);
    return bundle;
}

// The parts of the phone the app takes for granted: pictures from its server, the web view's server, and the
// opener of numbers and addresses. A number to call is shown on the console: the desktop has no phone.
void setUpDevice(const std::string& serverHost, const std::string& certificate) {
    kits::ImageLoader::setShared(std::make_shared<kits::ImageLoader>(kits::ImageLoader::Options{
        .serverHost = serverHost,
        .cacheDirectory = kits::StandardPaths::cacheDirectory("Vedra") / "images",
        .extraCaFile = certificate}));
    kits::WKWebView::setDefaultConfiguration({.serverHost = serverHost, .extraCaFile = certificate});
    uikit::UIApplication::shared().setUrlOpener(std::make_shared<kits::DesktopUrlOpener>(kits::DesktopUrlOpener::Dependencies{
        .showNumber = [](const std::string& number) { platform::log("Call " + number); }}));
}

int usage(std::string_view problem) {
    std::cerr << problem << "\nUsage: Vedra_Tamrin [--server HOST:PORT] [--certificate PATH]\n";
    return 2;
}

}  // namespace

// The app in a desktop window of one phone screen, against the server it is given (the loopback back end on its
// default port otherwise).
int main(int argc, char** argv) {
    std::string serverHost = DependencyProvider::defaultServerHost;
    std::string certificate;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag != "--server" && flag != "--certificate") continue;  // the rest is Qt's
        if (i + 1 >= argc) return usage(std::string(flag) + " needs a value");
        (flag == "--server" ? serverHost : certificate) = argv[++i];
    }
    kits::Bundle::setMain(appBundle(serverHost, certificate));
    setUpDevice(serverHost, certificate);
    return render::UIApplicationMain(argc, argv, [] { return AppDelegate::create(); });
}
