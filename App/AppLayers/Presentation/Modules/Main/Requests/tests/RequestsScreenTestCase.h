/*
 * Puts the request screens in a 390 by 844 window and gives tests the means to sign in, let time
 * pass and look at what is shown. Both settle helpers advance the driver first and lay the window
 * out afterwards, so the views reflect what the elapsed time delivered. Two free functions work at
 * the network's edge: one builds the JSON of a list answer, the other turns a sent body back into
 * query parameters that a test can compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/tests/RequestsTestSupport.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Halden/Endpoint.h"
#include "Halden/Route.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

namespace requests_testing {

inline corvel::Json requestPageAnswer(const std::vector<corvel::RequestModel>& requests, bool isLastPage = true) {
    return corvel::GetObjectListResponse<corvel::RequestModel>{.items = requests, .isLastPage = isLastPage}.toJson();
}

// The request list query a gateway sent, read back from its body.
inline corvel::RequestListParams sentRequestQuery(const halden::Endpoint& endpoint) {
    // Without a pageQuery object lastFetchedId stays unset, which marks a query for the first
    // page.
    const corvel::Json& body = endpoint.body.value();
    corvel::RequestListParams params;
    if (body.contains("pageQuery") && body.at("pageQuery").is_object())
        params.lastFetchedId = body.at("pageQuery").at("offsetId").at("id").get<std::string>();
    const corvel::Json& query = body.at("query");
    // Only the first sort entry is read; an absent or empty list leaves the sort unset.
    if (query.contains("sort") && !query.at("sort").empty())
        params.sort = corvel::ObjectListSort::fromJson(query.at("sort").at(0)).value();
    for (const auto& condition : query.at("conditions"))
        params.conditions.push_back(corvel::ObjectListCondition::fromJson(condition).value());
    return params;
}

// The requests tab's screens in a phone-sized window under a navigation stack, with the app's container on a
// fake network, the app's fonts and the Russian texts of the demo back end.
class RequestsScreenTestCase : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    static void SetUpTestSuite() { startDrawingWithAppFonts(); }
    RequestsScreenTestCase() {
        // Has to be read before the next line overwrites it, since the main screen is shared and
        // the destructor puts this value back.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        navigation->setNavigationBarHidden(true, false);
        // Set before the root controller, so its first layout already has the insets: 844 - 47 -
        // 34 leaves 763 points of height between them.
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~RequestsScreenTestCase() override { uikit::UIScreen::main().setBounds(savedScreen_); }

    void signInWithContract(const std::string& contractId = "contract-demo-1") {
        const auto account = resolve<AccountService>();
        // The account goes in before the contract, so whatever reacts to the contract already
        // finds an account set.
        account->accountSettingsRelay.accept(corvel::AccountSettings{.accountId = "acc-demo"});
        account->selectedContractRelay.accept(
            corvel::Contract{.id = contractId, .title = "ООО «СтройМонтаж»", .number = "Д-2024/101-demo"});
    }
    // Runs the run loop's turns due by now, with their layout and commits.
    void settle() {
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }
    // Lets answers, animations and transitions finish.
    void settleAll() {
        // Four steps of 200 ms cover 800 ms; laying out between them lets work started by one
        // layout run in the next step.
        for (int i = 0; i < 4; ++i) {
            driver.advance(std::chrono::milliseconds(200));
            window->layoutIfNeeded();
        }
    }
    // Null when nothing is presented and also when the presented controller is of another type.
    std::shared_ptr<VedraAlertController> shownAlert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    // Looks at the direct subviews of `root` only, so pass the very view that holds the overlay.
    static bool overlayShown(const uikit::UIView& root) {
        for (const auto& subview : root.subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return true;
        return false;
    }

    // Declared before the window and the navigation stack, so the texts and locale are in place
    // when those are created and outlast them on destruction.
    RequestTextsScope texts;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();

private:
    uikit::CGRect savedScreen_;
};

}  // namespace requests_testing
