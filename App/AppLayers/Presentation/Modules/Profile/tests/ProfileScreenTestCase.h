/*
 * Sets up a window, a navigation stack and known texts for tests of the profile screens, and
 * offers helpers that read what a screen shows. The constructor changes two process-wide objects,
 * the localization strings and the main screen's bounds, and the destructor resets both, so tests
 * in one process do not affect each other. A test pushes its screen onto `navigation`, calls
 * settle() to let it lay out, and then reads rows, alerts or the overlay.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Profile/Views/ChoiceListView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/Resources/R.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/text/UIFont.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

// The screens of this area in a phone-sized window under a navigation stack whose root stands for the flow's
// previous screen, with the app's container on a fake network, the app's fonts and the Russian texts the demo
// back end sends.
class ProfileScreenTestCase : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    // Runs once for the suite, before any fixture exists. Each font is registered under its file
    // name without the extension, so a file called Sample.ttf becomes "Sample"; the app's code
    // must ask for it by that name.
    static void SetUpTestSuite() {
        render::Backend::start();
        for (const auto& file : std::filesystem::directory_iterator(AppResources::fontsFolder()))
            uikit::UIFont::registerFont(file.path().stem().string(), file.path());
    }
    ProfileScreenTestCase() {
        // Replaces the strings of the shared service before any screen is built, so views that
        // read their texts while being made already get these.
        LocalizationService::shared()->replaceStrings({{"common_error", "Ошибка"},
                                                       {"common_cancel", "Отмена"},
                                                       {"launch_retry_title", "Повторить"},
                                                       {"products_list_no_contract", "Без договора"},
                                                       {"auth_contractSelect_title", "Выберите договор"},
                                                       {"auth_contractSelect_next", "Далее"},
                                                       {"auth_contractSelect_apply", "Применить"},
                                                       {"profile_defaultContract", "Договор по умолчанию"},
                                                       {"auth_regionSelect_title", "Выберите регион"},
                                                       {"auth_regionSelect_apply", "Применить"},
                                                       {"profile_defaultRegion", "Регион"}});
        // Has to be read before the next line overwrites it, as the destructor puts this value
        // back.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        previous->setTitle("Профиль");
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        // Leaves 844 - 47 - 34 = 763 points of safe height. In a ChoiceListView filling the
        // window, the apply button then runs from y = 742 to 790.
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~ProfileScreenTestCase() override {
        // Empties the shared table instead of restoring earlier strings, so a test outside this
        // fixture has to bring its own.
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    // Runs the run loop's turns due by now, with their layout and commits.
    void settle() {
        // Advances by just 1 ms, so longer animations and delays are still under way afterwards; a
        // test that needs their end has to advance the driver itself.
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }
    // Null both when nothing is presented and when the presented controller is of another type.
    std::shared_ptr<VedraAlertController> shownAlert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    // Looks at direct subviews only, so pass the very view the overlay is added to.
    static bool overlayShown(const uikit::UIView& root) {
        for (const auto& subview : root.subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return true;
        return false;
    }
    // Keeps one entry per arranged view, in order, so indexes match the screen. A view of another
    // type becomes a null entry, which rowTexts() would dereference.
    static std::vector<std::shared_ptr<SelectionItemView>> rows(const ChoiceListView& view) {
        std::vector<std::shared_ptr<SelectionItemView>> rows;
        for (const auto& row : view.selectionView()->stvContent()->arrangedSubviews())
            rows.push_back(std::dynamic_pointer_cast<SelectionItemView>(row));
        return rows;
    }
    // Each row's title, with "*" in front of the selected one.
    static std::vector<std::string> rowTexts(const ChoiceListView& view) {
        // With the first of two rows selected, the titles A and B give {"*A", "B"}; a row without
        // text gives an empty string, or "*" alone when selected.
        std::vector<std::string> texts;
        for (const auto& row : rows(view))
            texts.push_back((row->model()->isSelected ? "*" : "") + row->title()->text().value_or(""));
        return texts;
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();

private:
    // The main screen's bounds from before this fixture, held for the destructor.
    uikit::CGRect savedScreen_;
};
