#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchView.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

class SearchScreenTest : public AppContainerTest {
protected:
    void show(const ConfiguredModule<SearchViewController, SearchModuleProtocol>& module) {
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(module.controller, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    rx::DisposeBag bag;
};

TEST_F(SearchScreenTest, ATextSentBeforeTheViewLoadsIsShownAndFindSendsTheFieldsTextOncePerTap) {
    const auto module = SearchConfigurator::configure();
    std::vector<std::string> searches;
    module.module->moduleOutput().search.asObservable()
        .subscribe([&](const std::string& text) { searches.push_back(text); })
        .disposed(bag);
    module.module->moduleInput().item.accept(std::string("клей"));
    show(module);
    const auto& content = module.controller->customView()->contentView();
    EXPECT_EQ(content->rivSearch()->tfInput()->text(), "клей");
    driver.type(content->rivSearch()->tfInput(), " плиточный");
    driver.tap(content->btnSearch());
    driver.tap(content->btnSearch());
    EXPECT_EQ(searches, (std::vector<std::string>{"клей плиточный", "клей плиточный"}));
}

TEST_F(SearchScreenTest, FromTheRootTheFieldIsEmptyAndTheScreenIsReleasedWhenPopped) {
    auto module = SearchConfigurator::configure();
    module.module->moduleInput().item.accept(std::nullopt);
    show(module);
    EXPECT_EQ(module.controller->customView()->contentView()->rivSearch()->tfInput()->text(), "");
    std::weak_ptr<SearchViewController> weakController = module.controller;
    std::weak_ptr<SearchModuleProtocol> weakModule = module.module;
    navigation->setViewControllers({uikit::UIViewController::create()}, false);
    module = {};
    driver.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakModule.expired());
}

}  // namespace
