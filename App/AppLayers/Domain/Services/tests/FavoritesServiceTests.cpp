/*
 * Checks that a change to the favourites reaches the set of ids in memory, and the relay that
 * announces a new favourite, once the gateway has answered with success. Answers wait on a virtual
 * clock, so a test subscribes to the work, looks at the state while the answer is still on its
 * way, then runs the clock and looks again. The fixture does this through start and then finish,
 * which share the outcome of the latest work. The quick-taps test builds its own clock, server and
 * service for each case, because it has to control how long each request and answer travels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Favorites/FavoritesServiceImpl.h"
#include "App/TestSupport/LaterAnswers.h"
#include "App/TestSupport/MockGateways.h"
#include "App/TestSupport/ServersInArrivalOrder.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/VirtualTime.h"

namespace {

using ::testing::Return;
using namespace std::chrono_literals;
using Ids = std::set<std::string>;

class FavoritesServiceTest : public ::testing::Test {
protected:
    // Counts the announcements from before the first change, so a test can also prove that none
    // was made.
    void SetUp() override {
        service->newFavoriteWasAddedRelay.asObservable().subscribe([this](rx::Unit) { ++added; }).disposed(bag);
    }

    // Subscribes to the work and returns a copy of its outcome as it stands now, which shows a
    // result only if the work ended at once. The callbacks share ownership of the outcome, so a
    // late answer writes to live memory even after another start has replaced pending.
    Outcome start(const rx::Completable& work) {
        auto outcome = std::make_shared<Outcome>();
        work.subscribe([outcome] { outcome->completed = true; }, [outcome](const rx::Error& e) { outcome->error = e.description(); })
            .disposed(bag);
        pending = outcome;
        return *outcome;
    }
    // Runs the clock until nothing is queued, then reports the work started last. It needs an
    // earlier start, since pending is null until then.
    Outcome finish() {
        time.runUntilIdle();
        return *pending;
    }

    // Declared first so that it outlives the service and the gateway; the bag is declared last, so
    // the subscriptions whose callbacks use this fixture end before anything else is destroyed.
    platform::VirtualTime time;
    // Strict, so a gateway call that a test did not expect fails that test.
    std::shared_ptr<::testing::StrictMock<MockFavoritesAPIGateway>> api =
        std::make_shared<::testing::StrictMock<MockFavoritesAPIGateway>>();
    std::shared_ptr<FavoritesServiceImpl> service =
        FavoritesServiceImpl::create(FavoritesServiceImpl::Dependencies{api});
    std::shared_ptr<Outcome> pending;
    int added = 0;
    rx::DisposeBag bag;
};

TEST_F(FavoritesServiceTest, SetChangesOnlyAfterTheServerConfirms) {
    EXPECT_TRUE(service->favoritesProductsIdsRelay.value().empty());
    EXPECT_CALL(*api, addToFavorites("p1")).WillOnce(Return(completeLater()));
    start(service->addToFavorites("p1"));
    // The request is out but the clock has not moved, so a set that changed ahead of the answer
    // would show here.
    EXPECT_TRUE(service->favoritesProductsIdsRelay.value().empty());
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(finish().completed);
    EXPECT_EQ(service->favoritesProductsIdsRelay.value(), Ids{"p1"});
    EXPECT_EQ(added, 1);

    EXPECT_CALL(*api, removeFromFavorites("p1")).WillOnce(Return(completeLater()));
    start(service->removeFromFavorites("p1"));
    EXPECT_EQ(service->favoritesProductsIdsRelay.value(), Ids{"p1"});
    EXPECT_TRUE(finish().completed);
    EXPECT_TRUE(service->favoritesProductsIdsRelay.value().empty());
    // Still the one announcement from the add: removing a favourite announces nothing.
    EXPECT_EQ(added, 1);
}

TEST_F(FavoritesServiceTest, FailuresLeaveTheSetAndFireNothing) {
    // Puts p1 in the set directly, so that the failed removal has something it could wrongly take
    // out.
    service->favoritesProductsIdsRelay.accept({"p1"});
    EXPECT_CALL(*api, addToFavorites("p2"))
        .WillOnce(Return(failLater(halden::NetworkServiceError::message("Not found", 404))));
    EXPECT_CALL(*api, removeFromFavorites("p1"))
        .WillOnce(Return(failLater(halden::NetworkServiceError::noInternetConnection())));
    start(service->addToFavorites("p2"));
    EXPECT_FALSE(finish().error.empty());
    start(service->removeFromFavorites("p1"));
    EXPECT_FALSE(finish().error.empty());
    // Neither failure left a trace: p2 was not added and p1 was not removed.
    EXPECT_EQ(service->favoritesProductsIdsRelay.value(), Ids{"p1"});
    EXPECT_EQ(added, 0);
}

TEST_F(FavoritesServiceTest, AddingAnIdAlreadyThereStillPublishesAndFires) {
    service->favoritesProductsIdsRelay.accept({"p1"});
    int published = 0;
    service->favoritesProductsIdsRelay.asObservable().subscribe([&](const Ids&) { ++published; }).disposed(bag);
    EXPECT_CALL(*api, addToFavorites("p1")).WillOnce(Return(completeLater()));
    start(service->addToFavorites("p1"));
    finish();
    // The relay hands its current value to a new subscriber, which is the first count; the
    // confirmed add is the second, although the set is equal before and after.
    EXPECT_EQ(published, 2);
    EXPECT_EQ(added, 1);
}

// The screen that asked is closed before the answer: the change still reaches the set, and a listener that comes
// later hears how it ended.
TEST_F(FavoritesServiceTest, AChangeRunsToItsEndWhenNobodyListensAnyMore) {
    struct Case {
        const char* name;
        Ids before;
        bool add;
        Ids after;
        int added;
    };
    const Case cases[] = {{"marking", {"p1"}, true, {"p1", "p2"}, 1}, {"unmarking", {"p1", "p2"}, false, {"p1"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one service and one counter, so both the count and the set are put back
        // before each case.
        added = 0;
        service->favoritesProductsIdsRelay.accept(c.before);
        if (c.add)
            EXPECT_CALL(*api, addToFavorites("p2")).WillOnce(Return(completeLater()));
        else
            EXPECT_CALL(*api, removeFromFavorites("p2")).WillOnce(Return(completeLater()));
        const rx::Completable change = c.add ? service->addToFavorites("p2") : service->removeFromFavorites("p2");
        {
            // The bag dies at the end of this block and disposes the subscription while the answer
            // is still queued, as a closing screen would.
            rx::DisposeBag screen;
            change.subscribe([] {}).disposed(screen);
        }
        time.runUntilIdle();

        EXPECT_EQ(service->favoritesProductsIdsRelay.value(), c.after);
        EXPECT_EQ(added, c.added);
        // A second subscription to the same change. The clock is not run again, so it completes at
        // once from the kept result, and the single expected gateway call shows that no new
        // request was sent.
        start(change);
        EXPECT_TRUE(pending->completed);
        ::testing::Mock::VerifyAndClearExpectations(api.get());
    }
}

// Quick taps on one product's mark against a server that applies requests in the order they arrive, over a
// network on which a request sent later may arrive first: the mark ends as last asked, on the server and in the
// set every screen draws from. A tap that asks again for what the change on its way sets is not sent once that one
// has succeeded, so a product marked again keeps the place it was liked at and is announced as new once.
TEST(FavoritesChangesInTurnTest, QuickTapsOnOneMarkEndAsLastAskedOnTheServerAndEveryScreen) {
    // The first case shows why changes must take turns. Taps come at 0, 20 and 40 ms; if each were
    // sent at once, they would arrive at 10, 320 and 50 ms, so the unmark would be applied last
    // and the product would end unmarked. Waiting for the first answer, at 510 ms, leaves the
    // third tap asking for what is already set, and one request is enough.
    struct Case {
        const char* name;
        bool markedBefore;
        std::vector<bool> asked;
        bool firstAnswerLost;
        std::vector<std::string> sent;
        // How many times a new favourite is announced.
        int announced;
    };
    const Case cases[] = {
        {"mark, unmark, mark", false, {true, false, true}, false, {"add p1"}, 1},
        {"unmark, mark, unmark", true, {false, true, false}, false, {"remove p1"}, 0},
        {"mark, unmark", false, {true, false}, false, {"add p1", "remove p1"}, 1},
        {"mark, unmark, mark with the answer to the mark lost", false, {true, false, true}, true, {"add p1", "add p1"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::VirtualTime time;
        const auto server = std::make_shared<FavoritesServerInArrivalOrder>();
        const auto service = FavoritesServiceImpl::create({.api = server});
        // The server and the set must start out equal, or the first tap would be judged against a
        // state that the server does not have.
        if (c.markedBefore) {
            server->ids = {"p1"};
            service->favoritesProductsIdsRelay.accept({"p1"});
        }
        // The first trip has a slow answer, so the later taps fall while it is under way; the
        // second is slow to arrive, so a third request sent alongside it would overtake it.
        server->trips = {{.there = 10ms, .back = 500ms, .answerLost = c.firstAnswerLost},
                         {.there = 300ms, .back = 10ms},
                         {.there = 10ms, .back = 10ms}};
        rx::DisposeBag bag;
        int announced = 0;
        service->newFavoriteWasAddedRelay.asObservable().subscribe([&announced](rx::Unit) { ++announced; }).disposed(bag);
        std::vector<std::shared_ptr<Outcome>> outcomes;
        for (const bool favorite : c.asked) {
            auto outcome = std::make_shared<Outcome>();
            (favorite ? service->addToFavorites("p1") : service->removeFromFavorites("p1"))
                .subscribe([outcome] { outcome->completed = true; },
                           [outcome](const rx::Error& error) { outcome->error = error.description(); })
                .disposed(bag);
            outcomes.push_back(outcome);
            // Short enough for three taps to fit well within the 510 ms of the first round trip.
            time.advance(20ms);
        }
        // Leaves room for changes that run one after another: in the mark and unmark case the
        // second request starts after 510 ms and needs 310 ms more.
        time.advance(2s);

        const bool last = c.asked.back();
        EXPECT_EQ(server->ids.contains("p1"), last);
        EXPECT_EQ(service->favoritesProductsIdsRelay.value().contains("p1"), last);
        // Compares the requests themselves, since the end state alone would not reveal a needless
        // one. With the first answer lost, the mark is not known to have succeeded, so the last
        // tap has to send it again.
        EXPECT_EQ(server->sent, c.sent);
        EXPECT_EQ(announced, c.announced);
        // A lost answer fails the tap that waited for it. Later taps complete even when their
        // request was never sent, because a newer tap overtook them or the mark already stood as
        // asked.
        EXPECT_EQ(outcomes.front()->completed, !c.firstAnswerLost);
        for (std::size_t i = 1; i < outcomes.size(); ++i) EXPECT_TRUE(outcomes[i]->completed) << "tap " << i;
    }
}

TEST_F(FavoritesServiceTest, LoadingTheIds) {
    struct Case {
        const char* name;
        // Holds either the ids or the error that the gateway will deliver.
        std::variant<corvel::FavoritesProductsIdsResponce, rx::Error> answer;
        bool succeeds;
        Ids expected;
    };
    const Case cases[] = {
        {"duplicates collapse", corvel::FavoritesProductsIdsResponce{{"1", "2", "2"}}, true, {"1", "2"}},
        {"an answer that does not read counts as none", halden::NetworkServiceError::text("productIds: not a list"),
         true, {}},
        {"no connection keeps the set", halden::NetworkServiceError::noInternetConnection(), false, {"old"}},
        {"a server error keeps the set", halden::NetworkServiceError::message("Bad gateway", 502), false, {"old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known old id tells a set that was kept from one that was replaced, even when the
        // replacement is empty.
        service->favoritesProductsIdsRelay.accept({"old"});
        EXPECT_CALL(*api, favoritesProductsIds())
            .WillOnce(Return(answerLater<corvel::FavoritesProductsIdsResponce>(c.answer)));
        start(service->fetchFavoritesProductsIds());
        const Outcome outcome = finish();
        EXPECT_EQ(outcome.completed, c.succeeds);
        EXPECT_EQ(service->favoritesProductsIdsRelay.value(), c.expected);
    }
}

}  // namespace
