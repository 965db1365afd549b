/*
 * Sends commands to the view model and checks what it reports back: activity for the overlay, an
 * error or `finish`. A test scripts the delays and failures of the requests, creates the view
 * model, sends `didLoad` or `retry` and advances virtual time. The requests end up in `sent` and
 * the reports in `seen`, and both are compared with the expected sequence.
 */
#include <gtest/gtest.h>

#include <optional>

#include "App/AppLayers/Presentation/Modules/Launch/LaunchViewModel.h"
#include "App/AppLayers/Presentation/Modules/Launch/tests/LaunchFixture.h"

namespace {

using namespace std::chrono_literals;

// What the view model's bindings and module output carried.
struct Seen {
    // Holds one entry per report, in order, so two overlapping fetches show as true, true, false,
    // false.
    std::vector<bool> activity;
    std::vector<std::string> errors;
    int finishes = 0;

    // Lets a test compare all the reports at one moment with a single expected value.
    bool operator==(const Seen&) const = default;
};

class LaunchViewModelTest : public LaunchFixture {
protected:
    // Subscribes before returning, so nothing sent after a command is missed. The handlers capture
    // the fixture and not the view model; otherwise they would keep it alive and the release test
    // would fail.
    std::shared_ptr<LaunchViewModel> makeViewModel() {
        auto viewModel = LaunchViewModel::create({.localization = localization,
                                                  .settingService = settingService,
                                                  .authService = authService,
                                                  .countryService = countryService,
                                                  .accountService = accountService,
                                                  .favoritesSerice = favoritesService,
                                                  .startDataFetcher = makeFetcher()});
        viewModel->bindings()
            .networkActivity.asObservable()
            .subscribe([this](bool active) { seen.activity.push_back(active); })
            .disposed(bag);
        viewModel->bindings()
            .error.asObservable()
            .subscribe([this](const rx::Error& error) { seen.errors.push_back(error.description()); })
            .disposed(bag);
        viewModel->moduleOutput().finish.asObservable().subscribe([this](rx::Unit) { ++seen.finishes; }).disposed(bag);
        return viewModel;
    }

    Seen seen;
    // Declared after `seen` and so destroyed before it: the subscriptions end while the record
    // they write to still exists.
    rx::DisposeBag bag;
};

TEST_F(LaunchViewModelTest, LoadsTheStartUpDataOnEachCommand) {
    struct Case {
        const char* name;
        bool signedIn;
        // The part that fails on the first attempt.
        std::optional<Part> failing;
        // A retry after the first attempt has ended.
        bool retry;
        // The expected requests in the order they were sent. The account data carries its country
        // code in the entry and comes last, because it waits for the country's answer.
        std::vector<std::string> sent;
        Seen seen;
    };
    const std::string failed = failure.description();
    const Case cases[] = {
        {"signed out: three requests",
         false,
         std::nullopt,
         false,
         {"country", "contacts", "globalSettings"},
         {{true, false}, {}, 1}},
        {"signed in: six requests, the account data in the country just reported",
         true,
         std::nullopt,
         false,
         {"country", "contacts", "globalSettings", "accountSettings", "favorites", "accountData RU"},
         {{true, false}, {}, 1}},
        {"a failure hides the overlay, then reports the error",
         true,
         accountData,
         false,
         {"country", "contacts", "globalSettings", "accountSettings", "favorites", "accountData RU"},
         {{true, false}, {failed}, 0}},
        {"a country failure sends no account data",
         true,
         country,
         false,
         {"country", "contacts", "globalSettings", "accountSettings", "favorites"},
         {{true, false}, {failed}, 0}},
        {"a retry asks for everything again",
         false,
         contacts,
         true,
         {"country", "contacts", "globalSettings", "country", "contacts", "globalSettings"},
         {{true, false, true, false}, {failed}, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tokens, records and scripts belong to the fixture, so they are reset here to keep one
        // case from affecting the next.
        kc->removeAuthTokens();
        if (c.signedIn) signIn();
        sent.clear();
        seen = {};
        scripts = {};
        // The country answers last, so that a request waiting for it shows.
        scripts[country].after = 30ms;
        if (c.failing) scripts[*c.failing].fails = true;
        const auto viewModel = makeViewModel();

        viewModel->commands().didLoad.accept(rx::Unit{});
        time.advance(100ms);
        if (c.retry) {
            // Clearing the scripts removes the failure, so the second attempt succeeds: activity
            // reads true, false, true, false, with one error and one `finish`.
            scripts = {};
            viewModel->commands().retry.accept(rx::Unit{});
            time.advance(100ms);
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(seen.activity, c.seen.activity);
        EXPECT_EQ(seen.errors, c.seen.errors);
        EXPECT_EQ(seen.finishes, c.seen.finishes);
    }
}

// The overlay stays up until the last answer; `finish` follows it.
TEST_F(LaunchViewModelTest, FinishFollowsTheLastAnswer) {
    signIn();
    // The favourites answer last, at 50 ms. At 49 ms the activity is still on, and one millisecond
    // later it goes off and `finish` arrives.
    scripts[favorites].after = 50ms;
    const auto viewModel = makeViewModel();
    viewModel->commands().didLoad.accept(rx::Unit{});
    time.advance(49ms);
    EXPECT_EQ(seen, (Seen{{true}, {}, 0}));
    time.advance(1ms);
    EXPECT_EQ(seen, (Seen{{true, false}, {}, 1}));
}

// A second tap on retry while a fetch runs starts another one; each ends with its own answers.
TEST_F(LaunchViewModelTest, RepeatedCommandsEachStartAFetch) {
    const auto viewModel = makeViewModel();
    viewModel->commands().didLoad.accept(rx::Unit{});
    time.advance(5ms);
    viewModel->commands().retry.accept(rx::Unit{});
    time.advance(100ms);
    // Signed out, a fetch sends three requests, so two fetches make six. The second command
    // neither replaces the first fetch nor is dropped.
    EXPECT_EQ(sent.size(), 6u);
    EXPECT_EQ(seen, (Seen{{true, true, false, false}, {}, 2}));
}

// Closing the screen while the data loads ends the requests; nothing is reported afterwards.
TEST_F(LaunchViewModelTest, ReleasedWhileLoadingReportsNothing) {
    auto viewModel = makeViewModel();
    viewModel->commands().didLoad.accept(rx::Unit{});
    const std::weak_ptr<LaunchViewModel> weak = viewModel;
    viewModel.reset();
    // The view model goes at once, although its requests are unanswered, so the running fetch does
    // not hold it.
    EXPECT_TRUE(weak.expired());
    time.advance(100ms);
    // Not even the closing false arrives: the activity stays at its single true.
    EXPECT_EQ(seen, (Seen{{true}, {}, 0}));
}

}  // namespace
