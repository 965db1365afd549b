/*
 * Drives the whole contract screen, from the push by its configurator to the pop, against prepared
 * network answers and a clock that the tests move by hand. A test sets the stored contract and the
 * answer first, then opens the screen, advances time past the network delay and reads the rows,
 * texts and stored values. In the row texts a leading asterisk marks the selected row. Row 0 is
 * the no-contract row, so `offered[i]` is found at row i + 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/tests/ProfileScreenTestCase.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Contract;
using halden::Operation;

// Puts all the contracts into a single page marked as the last one.
corvel::Json contractListAnswer(const std::vector<Contract>& contracts) {
    corvel::Json items = corvel::Json::array();
    for (const auto& contract : contracts) items.push_back(contract.toJson());
    return corvel::Json{{"items", items}, {"isLastPage", true}};
}

// Holds the pushed screen and the flow's subscription. `controller` and `view` are strong
// references that outlive a pop, so a test that checks the release of the screen has to reset them
// first.
class ProfileContractScreenTest : public ProfileScreenTestCase {
protected:
    // Opens the choice as the profile tab does: pushed, and popped again on `done`.
    void open(ProfileContractViewModel::Context context = ProfileContractViewModel::Context::profile) {
        ProfileContractConfigurator::push(
            *navigation, context, [this] { navigation->popViewController(false); }, flowBag, false);
        controller = std::dynamic_pointer_cast<ProfileContractViewController>(navigation->topViewController());
        // A fatal assertion returns only from this helper, not from the test that called it.
        ASSERT_TRUE(controller);
        view = controller->customView();
        settle();
    }

    const std::vector<Contract> offered = {{.id = "c1", .title = "Поставка стройматериалов", .number = "12-34"},
                                           {.id = "c2", .title = "Доставка на объект", .number = "ДГ-2024/17"},
                                           {.id = "c3", .title = "Сервисное обслуживание", .number = "305"}};
    std::shared_ptr<ProfileContractViewController> controller;
    std::shared_ptr<ProfileContractView> view;
    rx::DisposeBag flowBag;
};

// Covers the loading state and the loaded state in one run, with a contract already stored so that
// the preselection shows as well.
TEST_F(ProfileContractScreenTest, WhileTheListLoadsTheOverlayCoversTheScreenAndApplyIsOff) {
    resolve<UserDefaultsService>()->setCurrentContract(offered[1]);
    network->answer(Operation::getContracts, contractListAnswer(offered));
    // Long enough for the 400 ms step below to end while the request is still pending; the next
    // step brings the total to 1.4 s, past the answer.
    network->delay = std::chrono::seconds(1);
    open();
    driver.advance(std::chrono::milliseconds(400));
    settle();
    EXPECT_TRUE(overlayShown(*view));
    EXPECT_TRUE(rows(*view).empty());
    EXPECT_FALSE(view->btnApply()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnApply()->alpha(), 0.7);
    EXPECT_TRUE(controller->hidesBottomBarWhenPushed());
    EXPECT_SCREENSHOT(*window, "contract-loading");

    driver.advance(network->delay);
    settle();
    driver.advance(std::chrono::milliseconds(400));
    settle();
    EXPECT_FALSE(overlayShown(*view));
    // The stored contract is `offered[1]`, so the mark is on row 2.
    EXPECT_EQ(rowTexts(*view), (std::vector<std::string>{"Без договора", "№12-34", "*№ДГ-2024/17", "№305"}));
    EXPECT_TRUE(view->btnApply()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnApply()->alpha(), 1.0);
    EXPECT_EQ(std::get<std::string>(*view->headerView()->title()), "Договор по умолчанию");
    EXPECT_EQ(view->btnApply()->currentTitle(), "Применить");
    EXPECT_EQ(view->headerView()->btnBack()->title(), "Профиль");
    EXPECT_SCREENSHOT(*window, "contract-loaded");
}

// Follows a choice to its end: the tap marks the row, apply writes to both the device defaults and
// the account service, and the flow pops back to the previous screen.
TEST_F(ProfileContractScreenTest, ATapSelectsAndApplyStoresPopsAndReleasesTheScreen) {
    network->answer(Operation::getContracts, contractListAnswer(offered));
    open();
    driver.advance(network->delay);
    driver.advance(std::chrono::milliseconds(400));
    settle();
    ASSERT_EQ(rows(*view).size(), 4u);
    EXPECT_EQ(rowTexts(*view)[0], "*Без договора");

    // Row 3 maps to position 2, hence `offered[2]` in the checks after apply.
    driver.tap(rows(*view)[3]);
    settle();
    EXPECT_EQ(rowTexts(*view), (std::vector<std::string>{"Без договора", "№12-34", "№ДГ-2024/17", "*№305"}));

    // Taken before apply, while the screen is still on the stack, to observe its release
    // afterwards.
    std::weak_ptr<ProfileContractViewController> weakController = controller;
    std::weak_ptr<ProfileContractViewModelProtocol> weakViewModel = controller->viewModel();
    driver.tap(view->btnApply());
    settle();
    EXPECT_EQ(resolve<UserDefaultsService>()->currentContract(), offered[2]);
    EXPECT_EQ(resolve<AccountService>()->selectedContractRelay.value(), offered[2]);
    EXPECT_EQ(navigation->topViewController(), previous);
    // With the screen popped, the fixture's own references go last. Should a binding hold the
    // controller or the view model strongly in a cycle, the weak pointers would not expire.
    controller.reset();
    view.reset();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakViewModel.expired());
}

// Every choice redraws the list; the rows drawn then answer taps for their own contract.
TEST_F(ProfileContractScreenTest, RowsRedrawnByAChoiceSelectTheirOwnContract) {
    network->answer(Operation::getContracts, contractListAnswer(offered));
    open();
    driver.advance(network->delay);
    driver.advance(std::chrono::milliseconds(400));
    settle();
    // The rows are fetched anew on each turn because the previous tap redrew them. The choices run
    // through `offered[2]`, `offered[0]`, no contract and `offered[1]`, so the last one leaves the
    // mark on row 2.
    for (const int row : {3, 1, 0, 2}) {
        driver.tap(rows(*view).at(std::size_t(row)));
        settle();
    }
    EXPECT_EQ(rowTexts(*view), (std::vector<std::string>{"Без договора", "№12-34", "*№ДГ-2024/17", "№305"}));
    driver.tap(view->btnApply());
    settle();
    EXPECT_EQ(resolve<UserDefaultsService>()->currentContract(), offered[1]);
}

// Walks through three loads on one screen: a first failure with nothing to show, a retry that
// succeeds, and a second failure after a list has been shown. The login context also checks the
// other pair of texts.
TEST_F(ProfileContractScreenTest, AFailedLoadOffersARetryAndTheNoContractRowMeanwhile) {
    network->answer(Operation::getContracts, halden::NetworkServiceError::message("Сервер недоступен", 503));
    open(ProfileContractViewModel::Context::login);
    driver.advance(network->delay);
    driver.advance(std::chrono::milliseconds(400));
    settle();
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblTitle()->text(), "Ошибка");
    EXPECT_EQ(alert->alert()->lblSubTitle()->text(), "Сервер недоступен");
    EXPECT_EQ(alert->alert()->btnOk()->currentTitle(), "Повторить");
    EXPECT_FALSE(overlayShown(*view));
    // Nothing was stored, so the only row offered is also the selected one, and apply works
    // without a list.
    EXPECT_EQ(rowTexts(*view), std::vector<std::string>{"*Без договора"});
    EXPECT_TRUE(view->btnApply()->isEnabled());
    EXPECT_EQ(std::get<std::string>(*view->headerView()->title()), "Выберите договор");
    EXPECT_EQ(view->btnApply()->currentTitle(), "Далее");
    EXPECT_SCREENSHOT(*window, "contract-error");

    // The new answer has to be set before the tap, since the tap starts the request.
    network->answer(Operation::getContracts, contractListAnswer(offered));
    driver.tap(alert->alert()->btnOk());
    driver.advance(network->delay);
    driver.advance(std::chrono::milliseconds(400));
    settle();
    EXPECT_FALSE(shownAlert());
    EXPECT_EQ(rowTexts(*view), (std::vector<std::string>{"*Без договора", "№12-34", "№ДГ-2024/17", "№305"}));

    // Refused again, the customer gives up on the list and goes on without a contract.
    network->answer(Operation::getContracts, halden::NetworkServiceError::message("Сервер недоступен", 503));
    // Sent straight to the view model, because no alert is on screen now to offer the retry
    // button.
    controller->viewModel()->commands().retry.accept(rx::Unit{});
    driver.advance(network->delay);
    driver.advance(std::chrono::milliseconds(400));
    settle();
    alert = shownAlert();
    ASSERT_TRUE(alert);
    driver.tap(alert->alert()->btnCancel());
    driver.advance(std::chrono::milliseconds(400));
    settle();
    EXPECT_FALSE(shownAlert());
    // A failure puts in an empty list only when no rows exist yet, so the three contracts and the
    // no-contract row remain.
    EXPECT_EQ(rowTexts(*view).size(), 4u) << "the list loaded before stays";
    driver.tap(view->btnApply());
    settle();
    EXPECT_EQ(navigation->topViewController(), previous);
    EXPECT_EQ(resolve<UserDefaultsService>()->currentContract(), std::nullopt);
}

// A tap alone changes the choice only inside the view model; without apply the stored contract
// must stay `offered[0]`.
TEST_F(ProfileContractScreenTest, TheBackButtonPopsWithoutStoring) {
    resolve<UserDefaultsService>()->setCurrentContract(offered[0]);
    network->answer(Operation::getContracts, contractListAnswer(offered));
    open();
    driver.advance(network->delay);
    driver.advance(std::chrono::milliseconds(400));
    settle();
    driver.tap(rows(*view)[0]);
    driver.tap(view->headerView()->btnBack()->btnAction());
    // Gives the back button's pop time to finish before the stack is checked.
    driver.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(navigation->topViewController(), previous);
    EXPECT_EQ(resolve<UserDefaultsService>()->currentContract(), offered[0]);
}

}  // namespace
