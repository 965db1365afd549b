/*
 * Tests the view models of the two restore steps, the new password and the phone, without their
 * screens. Text is put into the command relays and the bindings are read straight back, since
 * validation answers at once, while network answers wait for settle(). Both fixtures swap short
 * strings into the shared localization service and remove them at the end. The password step gives
 * out a digest; the phone step gets one through its module input and sends nothing until it has
 * it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewModel.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewModel.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthFixture.h"
#include "App/Common/Extensions/Sha256.h"

namespace {

using ::testing::_;
using Kind = TextInputView::ValidationState::Kind;

class NewPasswordViewModelTest : public AuthFixture {
protected:
    NewPasswordViewModelTest() {
        LocalizationService::shared()->replaceStrings({{"auth_registration_invalidPassword", "Слабый пароль"},
                                                       {"auth_registration_passwordsMismatch", "Не совпадают"}});
    }
    // The service is shared by the whole process, so other tests must not find these strings.
    ~NewPasswordViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    std::shared_ptr<NewPasswordViewModel> open() {
        // The password rule reaches the model only through this auth service, which is why a test
        // changes the settings relay and not the model.
        auto model = NewPasswordViewModel::create({.authService = authWithSettings});
        model->moduleOutput().password.asObservable().subscribe([this](const std::string& d) { digests.push_back(d); }).disposed(bag);
        return model;
    }

    std::vector<std::string> digests;
    rx::DisposeBag bag;
};

// Each step edits one field and then checks both states and the button, because an edit of one
// field can change how the other is judged.
TEST_F(NewPasswordViewModelTest, BothFieldsAreCheckedAsTheyStandAfterEveryEdit) {
    struct Step {
        enum Field { password, confirmation } field;
        std::string text;
        // The states expected after this edit, not before it.
        Kind passwordState, confirmationState;
        bool enabled;
    };
    struct Case {
        const char* name;
        bool settingsHeld;
        std::vector<Step> steps;
    };
    // With settings an emptied password breaks the rule and is invalid; without them it is only
    // undefined. In the second case a confirmation typed before any password is not judged, while
    // in the third a password emptied after use makes the confirmation "1" invalid. "Abcdefg1 "
    // with its trailing space meets the rule but no longer equals "Abcdefg1", so spaces are not
    // trimmed before comparing.
    const Case cases[] = {
        {"the rule, then the confirmation",
         true,
         {{Step::password, "abc", Kind::invalid, Kind::undefined, false},
          {Step::password, "Novyi-2025", Kind::valid, Kind::undefined, false},
          {Step::confirmation, "Novyi-202", Kind::valid, Kind::invalid, false},
          {Step::confirmation, "Novyi-2025", Kind::valid, Kind::valid, true},
          // The password changed: the confirmation no longer counts.
          {Step::password, "Novyi-20256", Kind::valid, Kind::invalid, false},
          {Step::confirmation, "", Kind::valid, Kind::undefined, false},
          {Step::password, "", Kind::invalid, Kind::undefined, false}}},
        {"the confirmation first",
         true,
         {{Step::confirmation, "Abcdefg1", Kind::undefined, Kind::undefined, false},
          {Step::password, "Abcdefg1", Kind::valid, Kind::valid, true},
          {Step::password, "Abcdefg1 ", Kind::valid, Kind::invalid, false}}},
        {"no settings: any text but the empty one",
         false,
         {{Step::password, "1", Kind::valid, Kind::undefined, false},
          {Step::confirmation, "1", Kind::valid, Kind::valid, true},
          {Step::password, "", Kind::undefined, Kind::invalid, false},
          {Step::confirmation, "", Kind::undefined, Kind::undefined, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the model is opened, and each case gets its own model, so no text is left
        // over from the case before.
        settings->settingsRelay.accept(c.settingsHeld ? std::optional(FakeSettingsService::rules()) : std::nullopt);
        const auto model = open();
        const auto& b = model->bindings();
        EXPECT_FALSE(b.btnNextEnabled.value());
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.text);
            (step.field == Step::password ? model->commands().password : model->commands().passwordConfirm).accept(step.text);
            EXPECT_EQ(b.passwordValidationState.value().kind, step.passwordState);
            EXPECT_EQ(b.passwordConfirmValidationState.value().kind, step.confirmationState);
            EXPECT_EQ(b.btnNextEnabled.value(), step.enabled);
        }
    }
    // The last case above took the settings away; without the rule "abc" would be accepted and the
    // first error below would not appear.
    settings->settingsRelay.accept(FakeSettingsService::rules());
    const auto model = open();
    model->commands().password.accept("abc");
    // Unequal to a password that is itself too weak: both errors stand at the same time, each on
    // its own field.
    model->commands().passwordConfirm.accept("abd");
    EXPECT_EQ(model->bindings().passwordValidationState.value().error, "Слабый пароль");
    EXPECT_EQ(model->bindings().passwordConfirmValidationState.value().error, "Не совпадают");
}

TEST_F(NewPasswordViewModelTest, NextHandsOnTheDigestOfThePasswordAsTyped) {
    const auto model = open();
    model->commands().next.accept(rx::Unit{});
    // With no password entered there is nothing to hand on, so the tap is ignored.
    EXPECT_TRUE(digests.empty());
    model->commands().password.accept(" Novyi-2025 ");
    model->commands().next.accept(rx::Unit{});
    ASSERT_EQ(digests.size(), 1u);
    // The spaces at both ends are part of the password; trimming them would give another digest.
    EXPECT_EQ(digests[0], sha256(" Novyi-2025 "));
    // SHA-256 gives 32 bytes, written as 64 lower-case hexadecimal digits.
    EXPECT_EQ(digests[0].size(), 64u);
    EXPECT_EQ(digests[0].find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(NewPasswordViewModelTest, ItsReleaseIsReported) {
    int released = 0;
    {
        const auto model = open();
        // The subscription lives in the fixture's bag and so outlasts the model, which lets it
        // hear the report made as the model is destroyed.
        model->moduleOutput().didDeinit.asObservable().subscribe([&](rx::Unit) { ++released; }).disposed(bag);
        EXPECT_EQ(released, 0);
    }
    // The model's only owner here ended with the block above, so the report comes without any
    // settling.
    EXPECT_EQ(released, 1);
}

class PhoneInputViewModelTest : public AuthFixture {
protected:
    PhoneInputViewModelTest() {
        LocalizationService::shared()->replaceStrings({{"auth_passwordPhone_info", "Введите телефон"},
                                                       {"auth_passwordPhone_profile_info", "Код придёт на телефон"}});
    }
    ~PhoneInputViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    // The context goes in before the model is made, as it decides between a typed phone and the
    // profile's. The digest is left for the test to supply through moduleInput().
    std::shared_ptr<PhoneInputViewModel> open(const RestorePasswordContext& context) {
        PhoneInputModuleProtocol::ModuleInput input;
        input.context.accept(context);
        auto model = PhoneInputViewModel::create({.authService = authService}, input);
        model->moduleOutput().done.asObservable()
            .subscribe([this](const std::pair<corvel::Credentials, corvel::SessionInfo>& d) { done.push_back(d); })
            .disposed(bag);
        model->bindings().error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
        model->bindings().networkActivity.asObservable().subscribe([this](bool on) { activity.push_back(on); }).disposed(bag);
        return model;
    }
    // Expects exactly one request and gives it this answer, either a session or an error. The
    // newest expectation is tried first, so with several in one test each must be used before the
    // next is set.
    void expectRestore(std::variant<corvel::SessionInfo, rx::Error> answer) {
        // The answer is captured by copy because the call comes after this function has returned.
        EXPECT_CALL(*authAPI, startRestorePassword(_)).WillOnce([this, answer](const corvel::Credentials& c) {
            sent.push_back(c);
            return answerLater<corvel::SessionInfo>(answer);
        });
    }

    const std::string digest = sha256("Novyi-2025");
    const corvel::SessionInfo session{.sessionId = "s-9", .message = "Код отправлен", .ttl = 60};
    std::vector<std::pair<corvel::Credentials, corvel::SessionInfo>> done;
    std::vector<corvel::Credentials> sent;
    std::vector<std::string> errors;
    std::vector<bool> activity;
    // Last, so that the subscriptions end before the lists above are destroyed.
    rx::DisposeBag bag;
};

TEST_F(PhoneInputViewModelTest, ATypedPhoneLongerThanFourCharactersMaySend) {
    const auto model = open(RestorePasswordContext::auth());
    const auto& b = model->bindings();
    EXPECT_EQ(b.description.value(), "Введите телефон");
    EXPECT_TRUE(b.isEditable.value());
    struct Case {
        std::string phone;
        bool enabled;
    };
    // The limit counts the +7 too: "+790" has four characters and is refused, "+7900" has five and
    // passes. The last entry stays in the model and is the phone sent below.
    for (const auto& c : {Case{"+7", false}, Case{"+790", false}, Case{"+7900", true}, Case{"+79001234567", true}}) {
        SCOPED_TRACE(c.phone);
        model->commands().phone.accept(c.phone);
        EXPECT_EQ(b.btnNextEnabled.value(), c.enabled);
    }
    // Without the digest a tap sends nothing.
    model->commands().next.accept(rx::Unit{});
    settle();
    // The digest may come after the phone; the next tap takes the one that is there then.
    model->moduleInput().password.accept(digest);
    expectRestore(session);
    model->commands().next.accept(rx::Unit{});
    // A single true, so the earlier tap without a digest showed no activity either.
    EXPECT_EQ(activity, std::vector<bool>{true});
    settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].login, "+79001234567");
    EXPECT_EQ(sent[0].password, digest);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].first.login, "+79001234567");
    EXPECT_EQ(done[0].second.sessionId, "s-9");
    EXPECT_EQ(done[0].second.message, "Код отправлен");
    EXPECT_EQ(activity, (std::vector<bool>{true, false}));
}

TEST_F(PhoneInputViewModelTest, TheProfilesPhoneIsShownFixedAndSentUnchanged) {
    // Neither value would do as a typed phone in the usual form: one lacks the plus, the other is
    // empty.
    for (const std::string phone : {"79001234567", ""}) {
        SCOPED_TRACE(phone);
        // The fixture's list gathers requests from both rounds, so it is emptied for the count
        // below to be about this one.
        sent.clear();
        const auto model = open(RestorePasswordContext::profile(phone));
        settle();
        const auto& b = model->bindings();
        EXPECT_EQ(b.phoneNumber.value(), phone);
        EXPECT_FALSE(b.isEditable.value());
        // The length limit holds for typed phones only; the profile's phone enables the button
        // even when it is empty.
        EXPECT_TRUE(b.btnNextEnabled.value());
        EXPECT_EQ(b.description.value(), "Код придёт на телефон");
        model->moduleInput().password.accept(digest);
        expectRestore(session);
        model->commands().next.accept(rx::Unit{});
        settle();
        ASSERT_EQ(sent.size(), 1u);
        // Nothing is added to the number on the way, not even the missing plus.
        EXPECT_EQ(sent[0].login, phone);
    }
}

TEST_F(PhoneInputViewModelTest, ARefusalIsShownAndTheSameRequestCanBeSentAgain) {
    const auto model = open(RestorePasswordContext::auth());
    model->moduleInput().password.accept(digest);
    model->commands().phone.accept("+79001234567");
    expectRestore(refusal("Пользователь не найден", 404));
    model->commands().next.accept(rx::Unit{});
    settle();
    EXPECT_EQ(errors, std::vector<std::string>{"Пользователь не найден"});
    EXPECT_TRUE(done.empty());
    // The button comes back after the refusal with the phone and the digest still held, so the
    // next tap needs no new input.
    EXPECT_TRUE(model->bindings().btnNextEnabled.value());
    // Set only now, when the first expectation has been used up.
    expectRestore(session);
    model->commands().next.accept(rx::Unit{});
    settle();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].login, sent[1].login);
    // Only the accepted request gives a result, though two were sent.
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(PhoneInputViewModelTest, AnAnswerAfterTheScreenIsGoneIsIgnored) {
    // Not const, because the test lets go of the model itself.
    auto model = open(RestorePasswordContext::auth());
    model->moduleInput().password.accept(digest);
    model->commands().phone.accept("+79001234567");
    expectRestore(session);
    model->commands().next.accept(rx::Unit{});
    // The model goes while its request is still open; the request has been made, but its answer
    // has not been delivered.
    model.reset();
    settle();
    // The fixture's subscription is still alive, so a late result would have been recorded here.
    EXPECT_TRUE(done.empty());
}

}  // namespace
