/*
 * Exercises the feedback form's logic with no view: commands go in through commands(), results are
 * read from bindings(), and the fake network and the recording opener show what left the app.
 * open() builds a view model from the container and starts collecting its alerts, so services a
 * test wants filled at the start are filled before it. Sending is asynchronous on the test clock,
 * so a test advances the driver before it looks at requests, alerts or errors. No region is set by
 * the fixture; the phone channel test depends on that.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/tests/SideMenuFixture.h"
#include "platform/rx/Rx.h"

namespace {

using namespace std::chrono_literals;
using TypeCommunication = FeedbackViewModelProtocol::TypeCommunication;

class FeedbackViewModelTest : public SideMenuTest {
protected:
    // The account is filled before any view model exists, which is how the form comes to start
    // with its address.
    FeedbackViewModelTest() {
        network->answer(halden::Operation::createQuestion, corvel::Json::object());
        account->accountRelay.accept(corvel::Account{.login = "79001234567", .email = "ivan@vedra.example", .firstName = "Иван"});
    }

    // Subscribes before handing the view model out, so no alert caused by a later command is
    // missed. Call it once per test: a second view model would write into the same list of alerts.
    std::shared_ptr<FeedbackViewModel> open() {
        auto viewModel = FeedbackViewModel::create(FeedbackConfigurator::resolveDependencies());
        viewModel->bindings().showAlert.asObservable().subscribe([this](const std::string& text) { alerts.push_back(text); }).disposed(bag);
        return viewModel;
    }
    // Returns the bodies in the order of the calls, failed ones included. A call without a body
    // adds a null value, so the size still equals the number of calls.
    std::vector<corvel::Json> sentQuestions() const {
        std::vector<corvel::Json> bodies;
        for (const auto& call : network->callsOf(halden::Operation::createQuestion)) bodies.push_back(call.body.value_or(corvel::Json()));
        return bodies;
    }

    // Initialised before the constructor's body runs, which already uses it, and after the base
    // class has set up the container that resolve() reads.
    std::shared_ptr<AccountService> account = resolve<AccountService>();
    std::vector<std::string> alerts;
    // Declared after alerts and therefore destroyed before it, so the subscription that appends to
    // alerts ends while the vector still exists.
    rx::DisposeBag bag;
};

TEST_F(FeedbackViewModelTest, TheFormStartsOnEMailWithTheAccountsAddressAndSendDisabled) {
    const auto viewModel = open();
    const auto& bindings = viewModel->bindings();

    EXPECT_EQ(bindings.typeCommunication.value(), TypeCommunication::email);
    EXPECT_EQ(bindings.radioGroupItems.value()->size(), 2u);
    EXPECT_EQ(bindings.email.value(), "ivan@vedra.example");
    EXPECT_FALSE(bindings.isEnableSendButton.value());
}

TEST_F(FeedbackViewModelTest, SendIsEnabledOnlyForAWholeAddressAndAMessage) {
    struct Case {
        const char* email;
        const char* comment;
        bool enabled;
    };
    // The address has to match as a whole: a leading space or a trailing newline rules it out. A
    // one-letter ending (".r") is refused where ".ru" passes, while two dots in a row are
    // accepted. The message only has to be non-empty, so a single space will do.
    const Case cases[] = {
        {"ivan@vedra.example", "Когда доставка?", true},
        {"ivan@vedra.ru", " ", true},
        {"ivan@vedra.r", "Вопрос", false},
        {" ivan@vedra.ru", "Вопрос", false},
        {"ivan@vedra..ru", "Вопрос", true},
        {"ivan.vedra.ru", "Вопрос", false},
        {"ivan@vedra.ru", "", false},
        {"ivan@vedra.ru\n", "Вопрос", false},
    };
    const auto viewModel = open();
    // One view model serves all the cases, so each sets both fields; otherwise it would be judged
    // with a value left by the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.comment);
        viewModel->commands().changeEmail.accept(c.email);
        viewModel->commands().changeComment.accept(c.comment);
        EXPECT_EQ(viewModel->bindings().isEnableSendButton.value(), c.enabled);
    }
}

TEST_F(FeedbackViewModelTest, ClearingTheAddressDisablesSendAndEndingEditingEmptyRestoresTheAccountsAddress) {
    const auto viewModel = open();
    viewModel->commands().changeComment.accept("Вопрос");
    ASSERT_TRUE(viewModel->bindings().isEnableSendButton.value());

    // While editing goes on, an empty address stays empty. Only the end of editing puts the
    // account's address back, and send comes on again with it because the message was kept.
    viewModel->commands().changeEmail.accept("");
    EXPECT_FALSE(viewModel->bindings().isEnableSendButton.value());

    viewModel->commands().endChangeEmail.accept("");
    EXPECT_EQ(viewModel->bindings().email.value(), "ivan@vedra.example");
    EXPECT_TRUE(viewModel->bindings().isEnableSendButton.value());
}

TEST_F(FeedbackViewModelTest, ADoubleTapSendsOneQuestionWithTheOrderAndShowsOneAlert) {
    const auto viewModel = open();
    viewModel->moduleInput().orderId.accept("order-42");
    viewModel->commands().changeComment.accept("Когда доставка?");

    // Both commands are given before the clock moves, so the second finds the first request still
    // waiting for its answer.
    viewModel->commands().send.accept({});
    viewModel->commands().send.accept({});
    driver.advance(1s);

    ASSERT_EQ(sentQuestions().size(), 1u);
    EXPECT_EQ(sentQuestions()[0].value("orderId", ""), "order-42");
    EXPECT_EQ(sentQuestions()[0].value("question", ""), "Когда доставка?");
    EXPECT_EQ(sentQuestions()[0].value("email", ""), "ivan@vedra.example");
    // The alert carries the localization key itself here, with no translated text behind it.
    EXPECT_EQ(alerts, std::vector<std::string>{"feedback_alertSuccess_title"});

    // Neither field is filled again before this send, so the address and message left after a
    // success must still be valid.
    viewModel->commands().send.accept({});
    driver.advance(1s);
    EXPECT_EQ(sentQuestions().size(), 2u) << "once answered, the form can send again";
}

TEST_F(FeedbackViewModelTest, AFailedSendKeepsTheTextsAndReportsTheError) {
    // Takes the place of the success the constructor registered for the same operation.
    network->answer(halden::Operation::createQuestion, halden::NetworkServiceError::message("Сервер недоступен", 503));
    const auto viewModel = open();
    int errors = 0;
    viewModel->bindings().error.asObservable().subscribe([&](const rx::Error&) { ++errors; }).disposed(bag);
    viewModel->commands().changeComment.accept("Вопрос");

    viewModel->commands().send.accept({});
    driver.advance(1s);

    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(viewModel->bindings().comment.value(), "Вопрос");
    // The failed request was recorded as well, so its body can be read. With no order given the
    // key is absent altogether, not sent as an empty string.
    EXPECT_FALSE(sentQuestions()[0].contains("orderId")) << "a message from the side menu is about no order";
}

TEST_F(FeedbackViewModelTest, ThePhoneChannelListsTheOfficesOfTheCustomersRegion) {
    resolve<GlobalSettingsService>()->contactsRelay.accept(twoCities);
    const auto viewModel = open();

    // The account has no region at this point, so there is no city to take offices from and the
    // list stays unset.
    viewModel->commands().changeTypeCommunication.accept(1);
    EXPECT_FALSE(viewModel->bindings().contacts.value()) << "no region chosen";
    EXPECT_FALSE(viewModel->bindings().isEnableSendButton.value());

    account->selectedRegionRelay.accept(corvel::Region{.id = "spb", .title = "Санкт-Петербург"});
    // Phone is already the channel, yet it is chosen again: the list is made from the region known
    // when the command arrives.
    viewModel->commands().changeTypeCommunication.accept(1);
    const auto& rows = *viewModel->bindings().contacts.value();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->customInset, (uikit::UIEdgeInsets{.top = 8, .left = 0, .bottom = 18, .right = 0}));

    // Selecting a row dials its office. The spaces of "8 812 765 43 21" are dropped and the
    // leading 8 is kept, giving 88127654321.
    rows[0]->selected.accept({});
    EXPECT_EQ(opener->opened, std::vector<std::string>{"tel://88127654321"});

    // There are two channels, 0 and 1. An index outside them is ignored, so the form stays on
    // phone.
    viewModel->commands().changeTypeCommunication.accept(5);
    EXPECT_EQ(viewModel->bindings().typeCommunication.value(), TypeCommunication::phone);
}

}  // namespace
