/*
 * Puts one server host and one certificate path into the process-wide settings of the platform:
 * the main bundle, the image loader and the web views. The program's main calls it before the
 * app's loop, so these are in place when the app's delegate is created.
 */
#include "App/Program/AppDevice.h"

#include <memory>

#include "App/Resources/R.h"
#include "App/Root/AppDelegate.h"
#include "platform/core/Log.h"
#include "platform/kits/Bundle.h"
#include "platform/kits/StandardPaths.h"
#include "platform/kits/images/ImageLoader.h"
#include "platform/kits/share/DesktopUrlOpener.h"
#include "platform/kits/web/WKWebView.h"
#include "platform/uikit/controllers/UIApplication.h"

void setUpAppDevice(const std::string& serverHost, const std::string& certificate) {
    kits::Bundle bundle{
        .bundleIdentifier = "ru.vedra.tamrin",
        .info = {{"CFBundleShortVersionString", "1.0"},
                 {"CFBundleVersion", "1"},
                 {"VedraServerHost", serverHost},
                 {AppDelegate::mapKitApiKeySetting, "3f1c2a9e-7b4d-4e8a-9c61-5d2f0b7a8e13"}},
        .resourceDirectory = AppResources::folder(),
        .preferredLocalizations = {"ru"},
    };
    // Without a certificate the key is left out altogether rather than set to an empty string.
    // This has to come before the bundle is moved from below.
    if (!certificate.empty()) bundle.info.insert_or_assign("VedraServerCertificate", certificate);
    kits::Bundle::setMain(std::move(bundle));
    kits::ImageLoader::setShared(std::make_shared<kits::ImageLoader>(kits::ImageLoader::Options{
        .serverHost = serverHost,
        .cacheDirectory = kits::StandardPaths::cacheDirectory("Vedra") / "images",
        .extraCaFile = certificate}));
    kits::WKWebView::setDefaultConfiguration({.serverHost = serverHost, .extraCaFile = certificate});
    uikit::UIApplication::shared().setUrlOpener(std::make_shared<kits::DesktopUrlOpener>(kits::DesktopUrlOpener::Dependencies{
        .showNumber = [](const std::string& number) { platform::log("Call " + number); }}));
}
