#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxCellModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/tests/ProductCardTestSupport.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/images/ImageDecoding.h"
#include "platform/kits/images/ImageLoader.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/Artwork.h"

// The product card's screens in a phone-sized window under a navigation stack whose root stands for the list the
// card was opened from, with the app's container on a fake network, the app's fonts, the demo back end's Russian
// texts, and the products' pictures already in the image loader's memory.
class ProductScreenTestCase : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    ProductScreenTestCase() {
        LocalizationService::shared()->replaceStrings(product_card_testing::russianTexts());
        kits::ImageLoader::setShared(loader);
        const std::string files = "https://127.0.0.1:8443/api/files/web";
        loader->cache().store(files + "/images/products/1.png", roofing(0));
        loader->cache().store(files + "/images/products/2.png", roofing(1));
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        previous->setTitle("Кровля");
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~ProductScreenTestCase() override {
        kits::ImageLoader::setShared(nullptr);
        platform::RunLoop::main().discardPending();
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    // A picture of roofing as the demo back end draws its products, at three pixels a point.
    static uikit::UIImage roofing(int view) {
        return *kits::imageFromData(loopback::productPicture({"house-fill", 0x004391}, view, 600), 3);
    }
    // Runs the run loop's turns due by now, with their layout and commits.
    void settle() {
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }
    std::shared_ptr<VedraAlertController> shownAlert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    static bool overlayShown(const uikit::UIView& root) {
        for (const auto& subview : root.subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return true;
        return false;
    }

    product_card_testing::UtcTimeZone utc;
    platform::TemporaryDirectory cacheFolder;
    std::shared_ptr<kits::ImageLoader> loader = std::make_shared<kits::ImageLoader>(
        kits::ImageLoader::Options{.serverHost = "127.0.0.1:8443", .cacheDirectory = cacheFolder.path() / "images"});
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();

private:
    uikit::CGRect savedScreen_;
};
