/*
 * Tests the address rule on its own and then the model that sends the new address. The fixture
 * records errors, spinner states, results and cancels from the model's outputs, and the tests feed
 * its commands as the screen would. Answers made with answerLater wait until time.runUntilIdle,
 * which lets a test look at the state between request and answer. Expectations on the gateway mock
 * are set before `next` is sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditViewModel.h"
#include "App/TestSupport/SignedInFixture.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using ::testing::_;

TEST(EmailEditValidation, TheWholeUntrimmedTextMustBeAnAddress) {
    // One letter over the limit: the part after the last dot may have 64 letters, as the 'z' case
    // shows, but not 65. At the other end "ru" passes and "r" does not.
    const std::string longTop(65, 'a');
    struct Case {
        std::string text;
        bool valid;
    };
    // The space and newline cases fail because the text is matched whole and never trimmed. A
    // digit in the last part, a second @ and Cyrillic letters are refused too.
    for (const Case& c : {Case{"a@b.ru", true}, Case{"Ivan.Petrov+1@mail.vedra-example.com", true},
                          Case{"a_b%c-d@x.io", true}, Case{"x@y." + std::string(64, 'z'), true}, Case{"", false},
                          Case{"ivan.example.ru", false}, Case{"a@b.r", false}, Case{"a@b." + longTop, false},
                          Case{"a@b.r2", false}, Case{" a@b.ru", false}, Case{"a@b.ru ", false},
                          Case{"a@b.ru\n", false}, Case{"a@@b.ru", false}, Case{"ив@b.ru", false}}) {
        EXPECT_EQ(EmailEditViewModel::validateEmail(c.text), c.valid) << '"' << c.text << '"';
    }
}

// The e-mail change over the real account service with its gateway scripted.
class EmailEditViewModelTest : public SignedInFixture {
protected:
    EmailEditViewModelTest() {
        const auto& b = model->bindings();
        b.error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
        b.networkActivity.asObservable().subscribe([this](bool on) { activity.push_back(on); }).disposed(bag);
        model->moduleOutput().done.asObservable()
            .subscribe([this](const std::pair<corvel::StartChangingAccountEmailParams, corvel::SessionInfo>& d) {
                done.push_back(d);
                // Notes the spinner's state at the moment the result arrives. No activity yet
                // counts as true, so a result without a spinner would also fail the check.
                activityWhenDone = activity.empty() ? true : activity.back();
            })
            .disposed(bag);
        model->moduleOutput().cancel.asObservable().subscribe([this](rx::Unit) { ++cancels; }).disposed(bag);
    }

    std::shared_ptr<EmailEditViewModel> model = EmailEditViewModel::create({.accountService = accountService});
    std::vector<std::string> errors;
    std::vector<bool> activity;
    std::vector<std::pair<corvel::StartChangingAccountEmailParams, corvel::SessionInfo>> done;
    bool activityWhenDone = true;
    int cancels = 0;
    // Declared last and so destroyed first: the subscriptions end before the vectors and counters
    // they write to are gone.
    rx::DisposeBag bag;
};

TEST_F(EmailEditViewModelTest, NextSendsTheTextAsTypedAndHandsOnTheAnswer) {
    const auto& commands = model->commands();
    EXPECT_FALSE(model->bindings().btnNextEnabled.value());
    commands.next.accept(rx::Unit{});
    time.runUntilIdle();
    EXPECT_TRUE(activity.empty()) << "nothing typed, nothing sent";

    commands.email.accept("Ivan@Vedra.example");
    EXPECT_TRUE(model->bindings().btnNextEnabled.value());
    // With nothing after the dot the address is incomplete, so the button goes off again. The
    // enabled state follows each change of the text and does not stick once it is true.
    commands.email.accept("Ivan@Vedra.");
    EXPECT_FALSE(model->bindings().btnNextEnabled.value());
    commands.email.accept("Ivan@Vedra.example");

    std::string sent;
    EXPECT_CALL(*accountAPI, startChangingAccountEmail(_))
        .WillOnce([&](const corvel::StartChangingAccountEmailParams& params) {
            sent = params.newEmail;
            return answerLater<corvel::SessionInfo>(corvel::SessionInfo{.sessionId = "s-1", .message = "m", .ttl = 60});
        });
    commands.next.accept(rx::Unit{});
    // Checked before time runs: the spinner starts within `next` itself, while the answer is still
    // waiting.
    EXPECT_EQ(activity, std::vector<bool>{true});
    time.runUntilIdle();
    EXPECT_EQ(sent, "Ivan@Vedra.example");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].first.newEmail, "Ivan@Vedra.example");
    EXPECT_EQ(done[0].second.sessionId, "s-1");
    EXPECT_FALSE(activityWhenDone) << "the spinner stops first";
}

// The button is only the first guard: a `next` that reaches the model with a malformed address sends nothing.
TEST_F(EmailEditViewModelTest, NextWithAMalformedAddressSendsNothing) {
    // Fails the test if the gateway is called even once in the loop.
    EXPECT_CALL(*accountAPI, startChangingAccountEmail(_)).Times(0);
    for (const std::string text : {"", "ivan.example.ru", "a@b.r", " a@b.ru", "a@b.ru "}) {
        model->commands().email.accept(text);
        model->commands().next.accept(rx::Unit{});
        time.runUntilIdle();
        // The list is not cleared between rounds, so a spinner started by one text would fail the
        // later rounds too.
        EXPECT_TRUE(activity.empty()) << '"' << text << '"';
    }
    EXPECT_TRUE(done.empty());
}

TEST_F(EmailEditViewModelTest, ARefusalShowsTheErrorAndHandsNothingOn) {
    model->commands().email.accept("a@b.ru");
    EXPECT_CALL(*accountAPI, startChangingAccountEmail(_))
        .WillOnce([](const corvel::StartChangingAccountEmailParams&) {
            return answerLater<corvel::SessionInfo>(rx::Error(halden::NetworkServiceError::message("Адрес занят", 400)));
        });
    model->commands().next.accept(rx::Unit{});
    time.runUntilIdle();
    // The server's message reaches the user as it is, without the code 400.
    EXPECT_EQ(errors, std::vector<std::string>{"Адрес занят"});
    EXPECT_EQ(activity, (std::vector<bool>{true, false}));
    EXPECT_TRUE(done.empty());
    // The typed address is still valid, so the user can send it again after the refusal.
    EXPECT_TRUE(model->bindings().btnNextEnabled.value());
    model->commands().cancel.accept(rx::Unit{});
    EXPECT_EQ(cancels, 1);
}

TEST_F(EmailEditViewModelTest, AnAnswerAfterTheScreenClosedIsDropped) {
    model->commands().email.accept("a@b.ru");
    EXPECT_CALL(*accountAPI, startChangingAccountEmail(_)).WillOnce([](const corvel::StartChangingAccountEmailParams&) {
        return answerLater<corvel::SessionInfo>(corvel::SessionInfo{.sessionId = "s-1", .message = "", .ttl = 60});
    });
    model->commands().next.accept(rx::Unit{});
    // The model is released while the request is still waiting. It must expire at once, which
    // shows that neither the request nor the fixture's subscriptions own it. The answer then
    // arrives with no model to receive it.
    const std::weak_ptr<EmailEditViewModel> weak = model;
    model.reset();
    EXPECT_TRUE(weak.expired());
    time.runUntilIdle();
    EXPECT_TRUE(done.empty());
}

}  // namespace
