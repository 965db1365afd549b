/*
 * Puts two navigation stacks into a tab bar in a window of fixed size and moves a test clock by
 * hand, so that a test decides when answers arrive and layout happens. The constructor changes
 * state shared by the whole process, the localized texts and the main screen's bounds, and the
 * destructor resets both. A test prepares answers on the fake network, starts its screen and then
 * calls the time helpers before it looks at the views. The window, tabs and stacks are members, so
 * they live exactly as long as one test.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/tests/FavoritesTestSupport.h"
#include "App/Resources/R.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

// The favourites tab in a phone-sized window: a tab bar with the tab's navigation stack second, on the app's
// container with a fake network, the app's fonts and the demo back end's texts.
class FavoritesScreenTestCase : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    // gtest calls this once before the first test of the suite, so the font setup is not repeated
    // for each test.
    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    FavoritesScreenTestCase() {
        // The texts go in first because the tab titles below are looked up during this
        // constructor. The product count key holds three Russian plural forms in one string, as
        // for 1, 2 and 5 items.
        LocalizationService::shared()->replaceStrings({{"common_error", "Ошибка"},
                                                       {"products_list_no_contract", "Выберите договор"},
                                                       {"products_list_noPrice", "Цена по запросу"},
                                                       {"favorites_title", "Избранное"},
                                                       {"favorites_empty_title", "В избранном пока пусто"},
                                                       {"favorites_empty_descr",
                                                        "Отмечайте товары сердечком, чтобы вернуться к ним позже"},
                                                       {"favorites_empty_toCatalog", "Перейти в каталог"},
                                                       {"cart_main_product_items_title", "товар;товара;товаров"},
                                                       {"sort_sortList_title_asc", "По названию, А–Я"},
                                                       {"sort_sortList_title_desc", "По названию, Я–А"},
                                                       {"sort_sortList_price_asc", "Сначала дешёвые"},
                                                       {"sort_sortList_price_desc", "Сначала дорогие"},
                                                       {"mainMenu_catalog", "Каталог"},
                                                       {"mainMenu_favorite", "Избранное"}});
        // Kept before the bounds are overwritten; the destructor needs the old value to put the
        // screen back for other tests.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        catalogTab->setNavigationBarHidden(true, false);
        tabNavigation->setNavigationBarHidden(true, false);
        // The two tabs' items as their coordinators set them.
        catalogTab->tabBarItem().image = R::image::icn_menu_catalog().image();
        catalogTab->tabBarItem().title = LocalizationService::localized("mainMenu_catalog");
        tabNavigation->tabBarItem().image = R::image::icn_menu_favorite().image();
        tabNavigation->tabBarItem().title = LocalizationService::localized("mainMenu_favorite");
        // The index below counts from zero, so 1 picks tabNavigation; the controllers have to be
        // set before one can be selected.
        tabs->setViewControllers({catalogTab, tabNavigation}, false);
        tabs->setSelectedIndex(1);
        // The insets are in place before the window is shown, so the first layout already respects
        // them. Of the 844 points of height, 844 - 47 - 34 = 763 remain between them.
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }
    // The texts are emptied rather than put back, so a test relying on texts has to install its
    // own; the screen gets its saved bounds.
    ~FavoritesScreenTestCase() override {
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    // The smallest step of the clock runs work that is already due, and the layout follows so that
    // frames reflect what that work changed.
    void settle() {
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }
    // Passes the network delay, then 400 ms for what the answer sets going, then the 1 ms of
    // settle: with a delay of 100 ms the clock moves 501 ms in all.
    void finishLoading() {
        driver.advance(network->delay);
        driver.advance(std::chrono::milliseconds(400));
        settle();
    }
    // Registers the answer before fetching, then waits for it to arrive. An error is swallowed
    // here, so a failed fetch shows only in what the test checks later. No layout runs; call
    // settle before looking at frames.
    void setFavoriteIds(std::vector<std::string> ids) {
        network->answer(halden::Operation::favoritesProductsIds, favoriteIdsAnswer(std::move(ids)));
        resolve<FavoritesService>()->fetchFavoritesProductsIds().subscribe([] {}, [](const rx::Error&) {}).disposed(bag);
        driver.advance(network->delay);
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UITabBarController> tabs = uikit::UITabBarController::create();
    std::shared_ptr<uikit::UINavigationController> catalogTab = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UINavigationController> tabNavigation = uikit::UINavigationController::create();
    // Holds the fixture's subscriptions until the test object is destroyed.
    rx::DisposeBag bag;

private:
    uikit::CGRect savedScreen_;
};
