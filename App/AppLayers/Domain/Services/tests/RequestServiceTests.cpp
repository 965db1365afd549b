/*
 * Drives a real RequestServiceImpl and a real CartServiceImpl over mocked gateways to check what
 * the request service sends and what it hands back. Each test queues a deferred answer on the
 * gateway mock, subscribes to a service call, then lets the virtual clock run idle before it looks
 * at the results. The creation event and the callers' own callbacks write into one shared list, so
 * a single comparison proves their order as well as their number. The cart is real because a
 * creation also changes its content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/AppLayers/Domain/Services/Request/RequestServiceImpl.h"
#include "App/TestSupport/LaterAnswers.h"
#include "App/TestSupport/MockGateways.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/VirtualTime.h"

namespace {

using ::testing::DoAll;
using ::testing::Return;
using ::testing::SaveArg;
using RequestPage = corvel::GetObjectListResponse<corvel::RequestModel>;

corvel::RequestModel request(std::string id) { return {.id = std::move(id), .regionId = "r1"}; }

class RequestServiceTest : public ::testing::Test {
protected:
    // Subscribing here, before a test makes any call, puts the service's event in the list from
    // the first creation on.
    void SetUp() override {
        service->requestCreatedRelay.asObservable()
            .subscribe([this](rx::Unit) { events.push_back("request created"); })
            .disposed(bag);
    }

    // Declared first, so it is built before the services and destroyed after them. Subscribing
    // alone is not enough for the tests: they run this clock until idle before they check an
    // answer.
    platform::VirtualTime time;
    // Strict, so a gateway call that a test did not expect fails it. This is how an extra request
    // to the server would show up.
    std::shared_ptr<::testing::StrictMock<MockRequestsAPIGateway>> api =
        std::make_shared<::testing::StrictMock<MockRequestsAPIGateway>>();
    // No test sets an expectation on this cart gateway, so any cart request sent during a creation
    // fails the test. The emptied cart must come from local state.
    std::shared_ptr<CartServiceImpl> cart =
        CartServiceImpl::create({.cartAPI = std::make_shared<::testing::StrictMock<MockCartAPIGateway>>()});
    std::shared_ptr<RequestServiceImpl> service = RequestServiceImpl::create({.requestAPI = api, .cartService = cart});
    std::vector<std::string> events;
    // Declared last and therefore destroyed first: the subscriptions end while the service and the
    // list they write to still exist.
    rx::DisposeBag bag;
};

TEST_F(RequestServiceTest, OneRequestByItsIdIsTheFirstOfItsPage) {
    corvel::RequestListParams sent;
    // The two answers are used in order: a page of two for id 42, then an empty page for id 43.
    // Only the first action saves its argument, so `sent` still describes the request for 42 after
    // both calls.
    EXPECT_CALL(*api, getRequests)
        .WillOnce(DoAll(SaveArg<0>(&sent), Return(answerLater<RequestPage>(RequestPage{
                                               .items = {request("first"),
                                                         request("second")}}))))
        .WillOnce(Return(answerLater<RequestPage>(RequestPage{})));

    std::vector<std::string> answers;
    const auto record = [&](const corvel::RequestModel& request) { answers.push_back(request.id); };
    const auto recordError = [&](const rx::Error& error) {
        const auto* networkError = error.as<halden::NetworkServiceError>();
        // An ASSERT inside the lambda leaves only the lambda. The answer is then not recorded, so
        // the comparison of `answers` fails too.
        ASSERT_TRUE(networkError);
        EXPECT_EQ(networkError->errorCase(), halden::NetworkServiceError::Case::text);
        answers.push_back(networkError->description());
    };
    service->getRequest("42").subscribe(record, recordError).disposed(bag);
    time.runUntilIdle();
    service->getRequest("43").subscribe(record, recordError).disposed(bag);
    time.runUntilIdle();

    // From the page {first, second} only "first" comes out. The empty page ends in an error whose
    // text is "Request Model", not in a silent completion.
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "Request Model"}));
    EXPECT_FALSE(sent.lastFetchedId);
    EXPECT_FALSE(sent.sort);
    EXPECT_EQ(corvel::jsonText(sent.conditions.at(0).toJson()),
              R"({"comparisonOperator":"=","property":"id","value":[{"id":"42","type":"Request"}]})");
    EXPECT_EQ(sent.conditions.size(), 1u);
}

TEST_F(RequestServiceTest, FilterAccountsSendOneContractCondition) {
    corvel::RequestFilterParams sent;
    EXPECT_CALL(*api, getFilterAccounts)
        .WillOnce(DoAll(SaveArg<0>(&sent), Return(answerLater<corvel::GetObjectListResponse<corvel::Applicant>>(
                                               corvel::GetObjectListResponse<corvel::Applicant>{}))));
    service->getFilterAccounts("c-7").subscribe([](const auto&) {}).disposed(bag);
    time.runUntilIdle();
    // Must stop the test here when nothing was sent, because the following lines dereference the
    // optional and take its front element.
    ASSERT_TRUE(sent.conditions);
    ASSERT_EQ(sent.conditions->size(), 1u);
    EXPECT_EQ(corvel::jsonText(sent.conditions->front().toJson()),
              R"({"comparisonOperator":"=","property":"contractId","value":[{"id":"c-7","type":"Contract"}]})");
}

TEST_F(RequestServiceTest, CreationFiresTheEventOnceBeforeTheCallerSeesTheRequest) {
    // The first creation succeeds and the second is refused with 409. The second must leave no
    // "request created" behind.
    EXPECT_CALL(*api, createRequest)
        .WillOnce(Return(answerLater<corvel::RequestModel>(request("new"))))
        .WillOnce(Return(answerLater<corvel::RequestModel>(halden::NetworkServiceError::message("Conflict", 409))));
    EXPECT_CALL(*api, repeatRequest("new")).WillOnce(Return(completeLater()));

    service->createRequest({}).subscribe([&](const corvel::RequestModel& r) { events.push_back("caller got " + r.id); })
        .disposed(bag);
    time.runUntilIdle();
    service->createRequest({})
        .subscribe([](const corvel::RequestModel&) {}, [&](const rx::Error&) { events.push_back("caller failed"); })
        .disposed(bag);
    time.runUntilIdle();
    service->repeatRequest("new").subscribe([&] { events.push_back("repeated"); }).disposed(bag);
    time.runUntilIdle();

    // Four entries with one "request created": it stands before the caller's own answer, and
    // neither the failed creation nor the repeat adds another.
    EXPECT_EQ(events, (std::vector<std::string>{"request created", "caller got new", "caller failed", "repeated"}));
}

// The screen that asked is gone before the answer: the creation still empties the cart of the session that asked
// and tells the request list.
TEST_F(RequestServiceTest, ACreationRunsToItsEndWhenNobodyListensAnyMore) {
    struct Case {
        const char* name;
        bool logoutFirst;
        bool cartEmptied;
    };
    const Case cases[] = {{"the customer stays signed in", false, true}, {"a logout comes before the answer", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the events of the first round would otherwise be
        // counted in the second.
        events.clear();
        // A total of 500 keeps the three outcomes apart: 500 means untouched, 0 emptied, and no
        // value means the session has ended.
        cart->cartRelay.accept(corvel::Cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 500});
        EXPECT_CALL(*api, createRequest).WillOnce(Return(answerLater<corvel::RequestModel>(request("new"))));
        {
            // This bag dies at the end of the block, before the clock runs, so the caller's
            // subscription is gone when the answer arrives.
            rx::DisposeBag screen;
            service->createRequest({}).subscribe([](const corvel::RequestModel&) {}).disposed(screen);
        }
        // Runs between sending and answering. The late answer must then leave the relay without a
        // cart rather than put an empty one into the ended session.
        if (c.logoutFirst) cart->endSession();
        time.runUntilIdle();

        EXPECT_EQ(events, std::vector<std::string>{"request created"});
        const auto& shown = cart->cartRelay.value();
        // The optional wrapper lets one comparison cover both cases: a total of 0 while signed in,
        // no cart at all after the logout.
        EXPECT_EQ(shown ? std::optional(shown->totalPrice) : std::nullopt,
                  c.cartEmptied ? std::optional<std::int64_t>(0) : std::nullopt);
        ::testing::Mock::VerifyAndClearExpectations(api.get());
    }
}

}  // namespace
