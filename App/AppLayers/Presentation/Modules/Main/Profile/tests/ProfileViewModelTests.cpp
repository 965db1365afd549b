/*
 * Checks the profile's logic without a view: tests push into the view model's commands and read
 * its bindings, outputs and the services behind it. open() arms the expected account load, creates
 * the view model and subscribes the recorders, but the answer waits in the run loop until
 * settle(). A check between the two therefore sees the state while the load is pending, and one
 * after settle() sees the result. Account calls other than that first load need an expectation of
 * their own before the command that causes them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Country/CountryServiceImpl.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewModel.h"
#include "App/TestSupport/SignedInFixture.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using ::testing::_;
using ::testing::Return;
using Field = ProfileViewModel::EditableField;
using UserData = ProfileViewModel::UserData;

// The patronymic is left unset here, so the tests can tell a missing name from an empty one.
corvel::Account demoAccount() {
    return {.login = "79001234567",
            .email = "demo@vedra.example",
            .firstName = "Иван",
            .lastName = "Петров",
            .patronymic = std::nullopt,
            .region = corvel::Region{.id = "reg-msk", .title = "Москва"},
            .isTester = std::nullopt};
}

rx::Error serverError(const char* message) {
    return halden::NetworkServiceError::message(message, 500);
}

// The profile's view model over the real account, logout and country services, with the server's account
// operations scripted; answers come on later turns of the run loop, as the network gives them.
class ProfileViewModelTest : public SignedInFixture {
protected:
    ProfileViewModelTest() {
        LocalizationService::shared()->replaceStrings(
            {{"testerMode_countryRussian", "Россия"}, {"testerMode_countryOther", "Другая страна"}});
    }
    ~ProfileViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    // Creates the view model, its first load answered with `account` (or the error).
    void open(std::variant<corvel::Account, rx::Error> answer = demoAccount()) {
        // A new bag ends the subscriptions of an earlier open(). Without this, a test that opens
        // in a loop would record one logout several times.
        bag = rx::DisposeBag();
        // Has to be armed before the view model is created, because creation starts the load.
        // WillOnce covers that one load; a further one fails the test unless it sets another
        // expectation. The country code sent is recorded in codes.
        EXPECT_CALL(*accountAPI, getAccountData(_)).WillOnce([this, answer](const std::string& code) {
            codes.push_back(code);
            return answerLater<corvel::Account>(answer);
        });
        model = ProfileViewModel::create({.accountService = accountService,
                                          .logoutService = logoutService,
                                          .countryService = countryService});
        const auto& b = model->bindings();
        b.error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
        b.isSaving.asObservable().subscribe([this](bool on) { saving.push_back(on); }).disposed(bag);
        logoutService->output.didLogout.asObservable().subscribe([this](rx::Unit) { ++logouts; }).disposed(bag);
        const auto& out = model->moduleOutput();
        out.changePassword.asObservable().subscribe([this](const std::string& p) { phones.push_back(p); }).disposed(bag);
    }
    void settle() { time.runUntilIdle(); }
    // Sends the field's whole new text, not a keystroke added to what is there.
    void type(Field field, const std::string& text) { model->commands().fieldChange.accept({field, text}); }
    // Gives empty UserData as long as no names have been published.
    UserData shownNames() const { return model->bindings().userDataChanges.value().value_or(UserData{}); }

    std::shared_ptr<CountryServiceImpl> countryService =
        CountryServiceImpl::create({.api = std::make_shared<MockCountryAPGateway>()});
    std::shared_ptr<ProfileViewModel> model;
    // These records run on across open() calls, so a test that opens in a loop clears the ones it
    // checks.
    std::vector<std::string> codes, errors, phones;
    std::vector<bool> saving;
    int logouts = 0;
    rx::DisposeBag bag;
};

TEST_F(ProfileViewModelTest, AnAccountAlreadyHeldShowsAtOnceAndTheLoadReplacesIt) {
    auto held = demoAccount();
    held.firstName = "Старое";
    accountService->accountRelay.accept(held);
    open();
    // Still before the answer: the held account fills the form while the load is shown as running.
    EXPECT_TRUE(model->bindings().networkActivity.value());
    EXPECT_EQ(shownNames().firstName, "Старое");
    EXPECT_EQ(model->bindings().phone.value(), "79001234567");
    EXPECT_EQ(model->bindings().region.value(), "Москва");
    settle();
    EXPECT_FALSE(model->bindings().networkActivity.value());
    EXPECT_EQ(shownNames(), (UserData{"Иван", "Петров", std::nullopt}));
    EXPECT_EQ(model->bindings().email.value(), "demo@vedra.example");
    EXPECT_FALSE(model->bindings().isTesterMode.value());
    EXPECT_EQ(model->bindings().countries.value()->size(), 2u);
}

TEST_F(ProfileViewModelTest, TheCountryCodeDecidesWhatCanBeEdited) {
    struct Case {
        std::optional<std::string> code;
        std::string sent;
        bool editable;
        bool passwordHidden;
        std::optional<std::string> currentTester;
    };
    // Only RU makes the form editable. Without a code an empty string is sent, and the form is
    // read-only but the password change stays visible; with EN or KZ it is hidden. KZ is not among
    // the two tester countries, so there is no current one. The case without a code has to come
    // first, as the later ones set a code that stays in the service.
    for (const Case& c : {Case{std::nullopt, "", false, false, std::nullopt}, Case{"RU", "RU", true, false, "RU"},
                          Case{"EN", "EN", false, true, "EN"}, Case{"KZ", "KZ", false, true, std::nullopt}}) {
        SCOPED_TRACE(c.sent);
        codes.clear();
        if (c.code) countryService->countryResponce.accept(corvel::CountryCodeResponce{*c.code});
        // Each round arms a new expectation here, which is why the mock is verified and cleared at
        // the end of the round.
        open();
        settle();
        EXPECT_EQ(codes, std::vector<std::string>{c.sent});
        EXPECT_EQ(model->bindings().editable.value(), c.editable);
        EXPECT_EQ(model->bindings().isHiddenChangePassword.value(), c.passwordHidden);
        const auto current = model->bindings().currentCountryTesterMode.value();
        EXPECT_EQ(current ? std::optional<std::string>(current->id) : std::nullopt, c.currentTester);
        ::testing::Mock::VerifyAndClearExpectations(accountAPI.get());
    }
}

TEST_F(ProfileViewModelTest, OnlyAnEditThatDiffersFromTheShownNamesOffersTheSave) {
    open();
    type(Field::firstName, "Пётр");
    EXPECT_FALSE(model->bindings().hasChanges.value()) << "no names shown yet";
    settle();
    struct Step {
        Field field;
        std::string text;
        bool hasChanges;
    };
    // Against the loaded Иван, null patronymic and Петров: the same first name is no change, Иванн
    // is one, and going back to Иван takes it away. An empty patronymic differs from a missing one
    // and so counts as an edit. From that step on the patronymic differs from the account, so the
    // flag stays true for the remaining steps.
    for (const Step& step : {Step{Field::firstName, "Иван", false}, Step{Field::firstName, "Иванн", true},
                             Step{Field::firstName, "Иван", false}, Step{Field::patronomycName, "", true},
                             Step{Field::patronomycName, "Сергеевич", true}, Step{Field::lastName, "", true}}) {
        type(step.field, step.text);
        EXPECT_EQ(model->bindings().hasChanges.value(), step.hasChanges) << step.text;
    }
}

TEST_F(ProfileViewModelTest, ASaveSendsTheEditsOverTheAccountAndThenHidesTheSave) {
    auto account = demoAccount();
    account.lastName = std::nullopt;
    open(account);
    settle();
    type(Field::firstName, "Пётр");
    corvel::SaveAccountDataParams sent;
    EXPECT_CALL(*accountAPI, saveAccountData(_)).WillOnce([&](const corvel::SaveAccountDataParams& params) {
        sent = params;
        return completeLater();
    });
    model->commands().saveChanges.accept(rx::Unit{});
    // Saving is reported at once, before the server has answered; the false follows with the
    // answer.
    EXPECT_EQ(saving, std::vector<bool>{true});
    settle();
    EXPECT_EQ(sent.firstName, "Пётр");
    // Neither the last name nor the patronymic was set or typed, and both go out as empty strings,
    // not as missing values. After the save the shown names hold those empty strings too.
    EXPECT_EQ(sent.lastName, "");
    EXPECT_EQ(sent.patronymic, "");
    EXPECT_EQ(sent.regionId, "reg-msk");
    EXPECT_EQ(saving, (std::vector<bool>{true, false}));
    EXPECT_FALSE(model->bindings().hasChanges.value());
    EXPECT_EQ(shownNames(), (UserData{"Пётр", "", ""}));
    EXPECT_EQ(accountService->accountRelay.value()->email, "demo@vedra.example");
}

TEST_F(ProfileViewModelTest, AFailedSaveKeepsWhatWasTypedAndOffersTheSaveAgain) {
    auto account = demoAccount();
    account.region = std::nullopt;
    open(account);
    settle();
    type(Field::lastName, "Сидоров");
    std::vector<corvel::SaveAccountDataParams> sent;
    EXPECT_CALL(*accountAPI, saveAccountData(_)).Times(2).WillRepeatedly([&](const corvel::SaveAccountDataParams& p) {
        sent.push_back(p);
        return failLater(serverError("Сервер недоступен"));
    });
    model->commands().saveChanges.accept(rx::Unit{});
    settle();
    EXPECT_EQ(errors, std::vector<std::string>{"Сервер недоступен"});
    EXPECT_EQ(saving, (std::vector<bool>{true, false}));
    // A failure leaves the account as it was and the edit beside it. The second save therefore
    // sends Сидоров again without new typing, and the missing region stays missing in the request.
    EXPECT_TRUE(model->bindings().hasChanges.value());
    EXPECT_EQ(accountService->accountRelay.value()->lastName, "Петров");
    model->commands().saveChanges.accept(rx::Unit{});
    settle();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].lastName, "Сидоров");
    EXPECT_EQ(sent[1].regionId, std::nullopt);
}

TEST_F(ProfileViewModelTest, WithoutAnAccountSaveAndPasswordChangeDoNothing) {
    open(serverError("Нет сети"));
    settle();
    EXPECT_EQ(errors, std::vector<std::string>{"Нет сети"});
    EXPECT_FALSE(model->bindings().networkActivity.value());
    // The failed load left no account to merge an edit into, so the save stops before it reports
    // saving or calls the server.
    type(Field::firstName, "Пётр");
    model->commands().saveChanges.accept(rx::Unit{});
    model->commands().changePassword.accept(rx::Unit{});
    settle();
    EXPECT_TRUE(saving.empty());
    EXPECT_TRUE(phones.empty());
}

TEST_F(ProfileViewModelTest, ThePasswordChangeCarriesTheAccountsPhone) {
    open();
    settle();
    model->commands().changePassword.accept(rx::Unit{});
    EXPECT_EQ(phones, std::vector<std::string>{"79001234567"});
}

// Logging out always leaves the main flow, also when the tokens are already gone from the keychain.
TEST_F(ProfileViewModelTest, LogoutClearsTokensStoresAndSharedStateWithOrWithoutStoredTokens) {
    for (const bool tokensStored : {true, false}) {
        SCOPED_TRACE(tokensStored);
        logouts = 0;
        if (tokensStored) kc->setAuthTokens(tokens("a", "r"));
        // Set anew in each round, since the logout of the first one clears it. That logout also
        // removed the tokens, so the second round starts without them.
        ud->setCurrentContract(corvel::Contract{.id = "c1", .title = "Поставка", .number = "1"});
        open();
        settle();
        // Checked without settle(): the logout completes within the command itself.
        model->commands().logout.accept(rx::Unit{});
        EXPECT_EQ(logouts, 1);
        EXPECT_FALSE(kc->authTokens());
        EXPECT_FALSE(ud->currentContract());
        EXPECT_FALSE(accountService->accountRelay.value());
        EXPECT_FALSE(accountService->selectedRegionRelay.value());
        ::testing::Mock::VerifyAndClearExpectations(accountAPI.get());
    }
}

TEST_F(ProfileViewModelTest, BlockingLogsOutOnlyWhenTheServerAgrees) {
    kc->setAuthTokens(tokens("a", "r"));
    open();
    settle();
    EXPECT_CALL(*accountAPI, blockAccount()).WillOnce(Return(failLater(serverError("Не удалось"))));
    model->commands().blockAccount.accept(rx::Unit{});
    settle();
    EXPECT_EQ(errors, std::vector<std::string>{"Не удалось"});
    EXPECT_EQ(logouts, 0);
    EXPECT_TRUE(kc->authTokens());

    // The newer expectation is matched first, and the earlier one has already had its single call,
    // so this block request is the one that succeeds.
    EXPECT_CALL(*accountAPI, blockAccount()).WillOnce(Return(completeLater()));
    model->commands().blockAccount.accept(rx::Unit{});
    settle();
    EXPECT_EQ(saving, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(kc->authTokens());
}

TEST_F(ProfileViewModelTest, AnAnswerAfterTheScreenClosedIsDropped) {
    open();
    std::weak_ptr<ProfileViewModel> weak = model;
    model.reset();
    // Expires while the answer is still pending, so the running request does not keep the view
    // model alive. When the answer's turn then comes, it must not reach the account service
    // either, whose relay stays empty.
    EXPECT_TRUE(weak.expired());
    settle();
    EXPECT_FALSE(accountService->accountRelay.value());
}

TEST_F(ProfileViewModelTest, ATesterSwitchesTheCountryCodeAndTheAccountIsAskedAgain) {
    countryService->countryResponce.accept(corvel::CountryCodeResponce{"EN"});
    auto tester = demoAccount();
    tester.isTester = true;
    open(tester);
    settle();
    ASSERT_TRUE(model->bindings().isTesterMode.value());
    EXPECT_FALSE(model->bindings().editable.value());

    // Two loads are allowed beyond the first. Switching on causes none; switching off returns the
    // code to RU and causes one, and choosing EN causes the other, so codes grows from EN to EN,
    // RU and then EN, RU, EN.
    EXPECT_CALL(*accountAPI, getAccountData(_)).Times(2).WillRepeatedly([this, tester](const std::string& code) {
        codes.push_back(code);
        return answerLater<corvel::Account>(tester);
    });
    model->commands().customChangeTesterMode.accept(true);
    settle();
    EXPECT_EQ(codes, std::vector<std::string>{"EN"}) << "switching on sends nothing";

    model->commands().customChangeTesterMode.accept(false);
    EXPECT_TRUE(model->bindings().networkActivity.value());
    settle();
    EXPECT_EQ(codes, (std::vector<std::string>{"EN", "RU"}));
    EXPECT_EQ(model->bindings().currentCountryTesterMode.value()->id, "RU");
    EXPECT_TRUE(model->bindings().editable.value());
    EXPECT_FALSE(model->bindings().isHiddenChangePassword.value());

    model->commands().selectRegionTesterMode.accept({.id = "EN", .value = "Другая страна"});
    settle();
    EXPECT_EQ(codes, (std::vector<std::string>{"EN", "RU", "EN"}));
    EXPECT_FALSE(model->bindings().editable.value());
    EXPECT_TRUE(model->bindings().isHiddenChangePassword.value());
    EXPECT_EQ(model->bindings().currentCountryTesterMode.value()->id, "RU") << "a choice leaves the current one";
}

TEST_F(ProfileViewModelTest, ForAnAccountThatIsNoTesterTheSwitchChangesNothing) {
    countryService->countryResponce.accept(corvel::CountryCodeResponce{"EN"});
    open();
    settle();
    // Neither command may load the account again: open() allowed a single load, and codes still
    // holds just its EN.
    model->commands().customChangeTesterMode.accept(false);
    model->commands().selectRegionTesterMode.accept({.id = "RU", .value = "Россия"});
    settle();
    EXPECT_EQ(codes, std::vector<std::string>{"EN"});
    EXPECT_EQ(countryService->countryResponce.value()->countryCode, "RU") << "the choice alone sets the code";
}

}  // namespace
