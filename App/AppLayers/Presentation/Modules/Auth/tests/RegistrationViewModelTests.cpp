/*
 * Tests the registration view model without a screen, and the function that puts links into the
 * agreement line. A test feeds the model's command relays as the fields and buttons would, then
 * reads the current value of its bindings or the lists that the fixture fills from its outputs.
 * Answers from the faked services come only with settle(), so what is checked before it is the
 * state while a request is under way. Settings must be in their relay before open(), because the
 * model decides at that moment whether its documents are available.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/AgreementText.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationViewModel.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthFixture.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/Common/Extensions/Sha256.h"

namespace {

using ::testing::_;
using Kind = TextInputView::ValidationState::Kind;
using Info = WebInfoModuleProtocol::WebViewInfo;

class RegistrationViewModelTest : public AuthFixture {
protected:
    // Short texts replace the app's own, so that the expected errors and titles below can be told
    // apart at a glance.
    RegistrationViewModelTest() {
        LocalizationService::shared()->replaceStrings({{"auth_registration_invalidPassword", "Слабый пароль"},
                                                       {"auth_registration_passwordsMismatch", "Не совпадают"},
                                                       {"sideMenu_licenseAgreement", "Соглашение"},
                                                       {"sideMenu_privacyPolicy", "Политика"},
                                                       {"auth_registration_pda", "Согласие"}});
        settings->settingsRelay.accept(FakeSettingsService::rules());
    }
    // The localization service is shared by the whole process, so the strings set here are removed
    // before another test runs.
    ~RegistrationViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    // Each call makes a new model, but all of them report into the same lists, so a test with two
    // models sees the documents of both together. The subscriptions are in place before the model
    // is returned, and nothing a test triggers can be missed.
    std::shared_ptr<RegistrationViewModel> open() {
        auto model = RegistrationViewModel::create({.authService = authWithSettings,
                                                    .settings = settings,
                                                    .accountService = accountService,
                                                    .globalSettingsService = settings});
        const auto& out = model->moduleOutput();
        out.showWebViewInfo.asObservable().subscribe([this](const Info& info) { documents.push_back(info); }).disposed(bag);
        out.finish.asObservable()
            .subscribe([this](const std::pair<corvel::StartRegistrationParams, corvel::SessionInfo>& f) { finished.push_back(f); })
            .disposed(bag);
        const auto& b = model->bindings();
        b.error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
        b.networkActivity.asObservable().subscribe([this](bool on) { overlay.push_back(on); }).disposed(bag);
        b.registerActivity.asObservable().subscribe([this](bool on) { spinner.push_back(on); }).disposed(bag);
        return model;
    }
    void chooseRegion() { accountService->selectedRegionRelay.accept(corvel::Region{.id = "reg-msk", .title = "Москва"}); }
    // Sets what the button needs except the region, and leaves out the surname. The phone is given
    // with +7 and without a mask, the form in which it is later sent. One password goes to both
    // fields, so they match whatever the caller passes.
    static void fill(const RegistrationViewModel& model, const std::string& password = "Novyi-2025") {
        const auto& c = model.commands();
        c.phone.accept("+79005550011");
        c.fisrtName.accept("Анна");
        c.password.accept(password);
        c.passwordConfirm.accept(password);
        c.didAgreeWithConditions.accept(true);
    }

    std::vector<Info> documents;
    std::vector<std::pair<corvel::StartRegistrationParams, corvel::SessionInfo>> finished;
    std::vector<std::string> errors;
    // Two separate signals: overlay records the loading of the consent text, spinner the
    // registration request.
    std::vector<bool> overlay, spinner;
    // Last in the class, so the subscriptions end before the lists they write to are destroyed.
    rx::DisposeBag bag;
};

TEST_F(RegistrationViewModelTest, TheButtonWaitsForAgreementRulePasswordsPhoneNameAndRegion) {
    struct Case {
        const char* name;
        bool settingsHeld, regionChosen;
        // Applied last, to a form that is already filled, so each row shows the effect of its own
        // change.
        std::function<void(const RegistrationViewModel::Commands&)> change;
        bool enabled;
    };
    // Rows differ from a complete form in one respect. For example, "Novyi-2026" is a good
    // password by the rule, but the confirmation still holds "Novyi-2025", so the button goes off.
    // A first name of two spaces passes because only an empty one is refused. Without settings
    // there is no rule to apply, so "1" is enough, yet an empty password is still refused.
    const Case cases[] = {
        {"all there", true, true, [](const auto&) {}, true},
        {"no region", true, false, [](const auto&) {}, false},
        {"unticked", true, true, [](const auto& c) { c.didAgreeWithConditions.accept(false); }, false},
        {"weak password on both", true, true,
         [](const auto& c) { c.password.accept("abc"); c.passwordConfirm.accept("abc"); }, false},
        {"password changed after the confirmation", true, true, [](const auto& c) { c.password.accept("Novyi-2026"); }, false},
        {"no first name", true, true, [](const auto& c) { c.fisrtName.accept(""); }, false},
        {"a blank first name counts", true, true, [](const auto& c) { c.fisrtName.accept("  "); }, true},
        {"only +7 counts as a phone", true, true, [](const auto& c) { c.phone.accept("+7"); }, true},
        {"no settings: any password", false, true,
         [](const auto& c) { c.password.accept("1"); c.passwordConfirm.accept("1"); }, true},
        {"no settings: never an empty one", false, true,
         [](const auto& c) { c.password.accept(""); c.passwordConfirm.accept(""); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings->settingsRelay.accept(c.settingsHeld ? std::optional(FakeSettingsService::rules()) : std::nullopt);
        // The account service outlives the loop's models, so the region chosen in the previous row
        // must be taken away before the next model opens.
        accountService->selectedRegionRelay.accept(std::nullopt);
        const auto model = open();
        // A new model starts with the button off, so a true value later comes from this row's
        // input.
        EXPECT_FALSE(model->bindings().btnRegisterIsEnabled.value());
        fill(*model);
        if (c.regionChosen) chooseRegion();
        c.change(model->commands());
        EXPECT_EQ(model->bindings().btnRegisterIsEnabled.value(), c.enabled);
    }
}

TEST_F(RegistrationViewModelTest, TheConfirmationFollowsThePasswordAsBothStandNow) {
    const auto model = open();
    const auto& c = model->commands();
    const auto& b = model->bindings();
    c.password.accept("Novyi-2025");
    EXPECT_EQ(b.passwordValidState.value().kind, Kind::valid);
    // An empty confirmation is not judged yet, so the customer sees no mismatch before typing it.
    EXPECT_EQ(b.passwordConfirmValidState.value().kind, Kind::undefined);
    c.passwordConfirm.accept("Novyi-2025");
    EXPECT_EQ(b.passwordConfirmValidState.value().kind, Kind::valid);
    c.password.accept("Novyi-20255");
    // Only the password was edited, by one more digit, yet the confirmation turns invalid: its
    // state is worked out again on a change of either field.
    EXPECT_EQ(b.passwordConfirmValidState.value(), TextInputView::ValidationState::invalid("Не совпадают"));
    c.password.accept("");
    // Emptying the password returns it to the neutral state instead of showing the weak-password
    // error.
    EXPECT_EQ(b.passwordValidState.value().kind, Kind::undefined);
    c.password.accept("short");
    EXPECT_EQ(b.passwordValidState.value(), TextInputView::ValidationState::invalid("Слабый пароль"));
}

TEST_F(RegistrationViewModelTest, DocumentAddressesAreOnTheServersFilesPath) {
    const auto model = open();
    model->commands().serviceTerms.accept(rx::Unit{});
    model->commands().privacyPolicy.accept(rx::Unit{});
    // The settings hold only the path of each document; the model puts the server's host and this
    // prefix before it.
    const std::string base = "https://" + serverHost() + "/api/files/web";
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0], (Info{"Соглашение", WebInfoModuleProtocol::Url{base + "/docs/service-terms.html"}}));
    EXPECT_EQ(documents[1], (Info{"Политика", WebInfoModuleProtocol::Url{base + "/docs/privacy.html"}}));

    // Without settings when the form opened, the links do nothing, even once settings come.
    settings->settingsRelay.accept(std::nullopt);
    const auto bare = open();
    EXPECT_FALSE(bare->bindings().documentsAvailable.value());
    // The model opened earlier keeps its documents though the settings have since gone:
    // availability belongs to the moment of opening and is not followed afterwards.
    EXPECT_TRUE(model->bindings().documentsAvailable.value());
    settings->settingsRelay.accept(FakeSettingsService::rules());
    bare->commands().serviceTerms.accept(rx::Unit{});
    bare->commands().privacyPolicy.accept(rx::Unit{});
    // Still the two from the first model, so neither tap on the second one added a document.
    EXPECT_EQ(documents.size(), 2u);
}

TEST_F(RegistrationViewModelTest, ThePersonalDataAgreementIsFetchedOnEveryTap) {
    const auto model = open();
    model->commands().privateDataAgreement.accept(rx::Unit{});
    // The overlay goes up at the tap itself, before any answer has come.
    EXPECT_EQ(overlay, std::vector<bool>{true});
    settle();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0], (Info{"Согласие", WebInfoModuleProtocol::Text{"Текст согласия"}}));
    // The next fetch will fail; the text already received must not be used in its place.
    settings->pda = rx::Error(refusal("No pda id"));
    model->commands().privateDataAgreement.accept(rx::Unit{});
    settle();
    // Two taps make two requests, so the text is not kept between them.
    EXPECT_EQ(settings->pdaRequests, 2);
    // The overlay comes down after the failure just as after the success.
    EXPECT_EQ(overlay, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(errors, std::vector<std::string>{"No pda id"});
    EXPECT_EQ(documents.size(), 1u);
}

TEST_F(RegistrationViewModelTest, RegisteringSendsTheFormOnceAndHandsOnTheAnswer) {
    const auto model = open();
    fill(*model);
    // An empty surname does not stop the registration; it is sent as an empty string below.
    model->commands().surnameName.accept("");
    // No region: nothing is sent, nothing is shown.
    model->commands().registration.accept(rx::Unit{});
    settle();
    // The spinner never started, which shows that the tap without a region was dropped before any
    // request.
    EXPECT_TRUE(spinner.empty());

    chooseRegion();
    std::vector<corvel::StartRegistrationParams> sent;
    const corvel::SessionInfo session{.sessionId = "s-1", .message = "Код отправлен", .ttl = 60};
    // WillOnce allows a single call, so a second request would fail the test at once.
    EXPECT_CALL(*authAPI, startRegistration(_)).WillOnce([&](const corvel::StartRegistrationParams& p) {
        sent.push_back(p);
        // The answer waits for settle(), which leaves the request open while the second tap
        // arrives.
        return answerLater<corvel::SessionInfo>(session);
    });
    model->commands().registration.accept(rx::Unit{});
    // The second tap comes while the first request is still unanswered and must be ignored.
    model->commands().registration.accept(rx::Unit{});
    settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].login, "+79005550011");
    EXPECT_EQ(sent[0].firstName, "Анна");
    EXPECT_EQ(sent[0].lastName, "");
    // Nothing in the form sets the patronymic here, so it goes out empty.
    EXPECT_EQ(sent[0].patronymic, "");
    EXPECT_EQ(sent[0].password, sha256("Novyi-2025"));
    EXPECT_EQ(sent[0].regionId, "reg-msk");
    EXPECT_EQ(sent[0].device.platform, "IOS");
    // One start and one stop for two taps.
    EXPECT_EQ(spinner, (std::vector<bool>{true, false}));
    ASSERT_EQ(finished.size(), 1u);
    // The output pairs the parameters that were sent with the server's session, so the next step
    // has both the login and the session id.
    EXPECT_EQ(finished[0].first.login, "+79005550011");
    EXPECT_EQ(finished[0].second.sessionId, "s-1");
    // The binding shows the region's title, while the request above carried its id.
    EXPECT_EQ(model->bindings().region.value(), "Москва");
}

TEST_F(RegistrationViewModelTest, ARefusedRegistrationKeepsTheFormAndMayBeSentAgain) {
    const auto model = open();
    fill(*model);
    chooseRegion();
    // The two answers are used in order: the first request is refused, the second accepted. A
    // third would fail the test.
    EXPECT_CALL(*authAPI, startRegistration(_))
        .WillOnce([&](const auto&) { return answerLater<corvel::SessionInfo>(refusal("Номер уже зарегистрирован", 409)); })
        .WillOnce([&](const auto&) { return answerLater<corvel::SessionInfo>(corvel::SessionInfo{.sessionId = "s-2", .message = "", .ttl = 60}); });
    model->commands().registration.accept(rx::Unit{});
    settle();
    EXPECT_EQ(errors, std::vector<std::string>{"Номер уже зарегистрирован"});
    // The refusal clears neither the phone nor the button, so the same command can simply be given
    // again.
    EXPECT_EQ(model->bindings().phone.value(), "+79005550011");
    EXPECT_TRUE(model->bindings().btnRegisterIsEnabled.value());
    model->commands().registration.accept(rx::Unit{});
    settle();
    // One entry after two requests: the refused one never reached the finish output.
    EXPECT_EQ(finished.size(), 1u);
}

TEST(AgreementTextTest, PlaceholdersTakeTheDocumentNamesAsPlainText) {
    // Each link is a visible name and the word that tells which document a tap on it opens.
    const std::vector<AgreementLink> links{{"Условия", "serviceTerms"}, {"Политику", "privacyPolicy"}, {"Согласие", "privateDataAgreement"}};
    struct Case {
        const char* name;
        std::string format, text;
        std::vector<std::pair<std::string, std::string>> linked;  // text of each link and its word
        // Takes the link word away from the first name, leaving the name itself in place.
        bool termsMissing = false;
    };
    // A plain %@ takes the next name in turn, while %3$@ takes the third wherever it stands, so
    // "%3$@ и %1$@" puts the consent first. Other directives such as %d are left as text. A format
    // that is only the localization key has no placeholders and gives no links. A fourth %@ with
    // three names becomes empty, which is why that expected text ends in a space.
    const Case cases[] = {
        {"three in order", "Принимаю %@, %@ и %@.", "Принимаю Условия, Политику и Согласие.",
         {{"Условия", "serviceTerms"}, {"Политику", "privacyPolicy"}, {"Согласие", "privateDataAgreement"}}},
        {"numbered", "%3$@ и %1$@", "Согласие и Условия", {{"Согласие", "privateDataAgreement"}, {"Условия", "serviceTerms"}}},
        {"directives stay text", "100%d %n %@", "100%d %n Условия", {{"Условия", "serviceTerms"}}},
        {"the same name twice links both", "%@ %@", "Условия Политику", {{"Условия", "serviceTerms"}, {"Политику", "privacyPolicy"}}},
        {"a missing key: no links", "auth_registration_bottomInfo", "auth_registration_bottomInfo", {}},
        {"a name without its document stays plain", "%@ и %@", "Условия и Политику", {{"Политику", "privacyPolicy"}}, true},
        {"more placeholders than names", "%@ %@ %@ %@", "Условия Политику Согласие ",
         {{"Условия", "serviceTerms"}, {"Политику", "privacyPolicy"}, {"Согласие", "privateDataAgreement"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto given = links;
        // The links are copied for each row, so clearing one here does not carry over to the next
        // row.
        if (c.termsMissing) given[0].link.clear();
        const auto text = agreementText(c.format, given, {});
        EXPECT_EQ(text.string(), c.text);
        std::vector<std::pair<std::string, std::string>> linked;
        // The text is split into runs of equal attributes; only those with a link are collected,
        // in the order in which they stand in the text.
        for (const auto& run : text.runs())
            if (run.attributes.link) linked.push_back({*uikit::substring(text.string(), run.range), *run.attributes.link});
        EXPECT_EQ(linked, c.linked);
    }
}

}  // namespace
