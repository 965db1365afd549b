/*
 * Supplies request tests with sample requests, readers for query conditions, a scripted list
 * fetcher, fixed texts and a fixture of real services over mock gateways. The fetcher records each
 * query, settles its result at once and delivers it later through the run loop, so a test has to
 * let time pass before it sees a page. The text scope changes process-wide locale, time zone and
 * strings, and must therefore live as long as the objects that read them. The fixture declares its
 * members in dependency order: clock and texts first, then stores and gateways, then the services
 * built on them.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountServiceImpl.h"
#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Request/RequestServiceImpl.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/TestSupport/LaterAnswers.h"
#include "App/TestSupport/MockGateways.h"
#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/VirtualTime.h"
#include "platform/kits/UserDefaults.h"
#include "platform/kits/locale/Locale.h"
#include "platform/kits/locale/TimeZone.h"

namespace requests_testing {

using RequestPage = corvel::GetObjectListResponse<corvel::RequestModel>;

// The first reference id of the query's condition on `property`; none without such a condition.
inline std::optional<std::string> conditionId(const corvel::RequestListParams& params, const std::string& property) {
    // A matching condition with no value or an empty list is passed over, and the search goes on
    // to the next one.
    for (const auto& condition : params.conditions) {
        if (condition.property != property || !condition.value || condition.value->empty()) continue;
        const auto& value = condition.value->front();
        // A reference may come as an object holding an id or as the bare id string; both give the
        // same result.
        return value.is_object() ? value.at("id").get<std::string>() : value.get<std::string>();
    }
    return std::nullopt;
}
// Every plain value of the query's condition on `property`; none without such a condition.
inline std::optional<std::vector<std::string>> conditionValues(const corvel::RequestListParams& params,
                                                               const std::string& property) {
    // The first condition on the property decides, even when it holds nothing: a missing value
    // gives an empty vector, while no condition at all gives nullopt.
    for (const auto& condition : params.conditions) {
        if (condition.property != property) continue;
        std::vector<std::string> values;
        for (const auto& value : condition.value.value_or(std::vector<corvel::Json>{}))
            values.push_back(value.is_object() ? value.at("id").get<std::string>() : value.get<std::string>());
        return values;
    }
    return std::nullopt;
}

// The id also serves as the number and the end of the title, so request("7") is titled "Заявка 7".
// Everything else but the contract is fixed, so two samples differ only in what the test passes. A
// page from FakeRequestFetcher lists the sample only if the query names the same contract.
inline corvel::RequestModel request(std::string id, std::string contractId = "c1") {
    return corvel::RequestModel{.id = id,
                                .title = "Заявка " + id,
                                .number = id,
                                .date = 1614942420,
                                .contractId = std::move(contractId),
                                .regionId = "reg-msk",
                                .status = corvel::RequestStatus::created,
                                .total = 150050,
                                .statusTextColor = "#1E88E5",
                                .statusBackgroundColor = "#E3F2FD",
                                .agent = "Ирина"};
}

// The request list's server: records each query and answers it with what `answer` gives for it (by default the
// requests of the query's contract, after its last fetched id, five a page), on the next turn of the run loop or
// `delay` later when it names a delay for the query.
class FakeRequestFetcher final : public RequestListFetcher {
public:
    rx::Single<RequestPage> fetchRequests(const corvel::RequestListParams& params) override {
        // Recorded before the answer is worked out, so queries that end in an error are counted
        // too.
        calls.push_back(params);
        // The result is settled at the time of the call; changing `stored` or `answer` while it is
        // under way affects later queries only.
        auto result = answer ? answer(params) : std::variant<RequestPage, rx::Error>(pageOf(params));
        if (!delay) return answerLater<RequestPage>(std::move(result));
        // The delay is also chosen at the call, but the timer starts on subscription. With
        // different delays a later query can be answered before an earlier one, for instance 10 ms
        // against 50 ms.
        return rx::Single<RequestPage>::create([result = std::move(result), after = delay(params)](rx::SingleObserver<RequestPage> observer) {
            auto timer = platform::RunLoop::main().postAfter(after, [result, observer] {
                if (const auto* page = std::get_if<RequestPage>(&result)) return observer.onSuccess(*page);
                observer.onError(std::get<rx::Error>(result));
            });
            // Disposing of the subscription cancels the timer, so a dropped query never delivers
            // its answer.
            return rx::Disposable([timer]() mutable { timer.cancel(); });
        });
    }

    // With seven requests of the contract and a page size of 5, the first query gets items 0 to 4
    // and isLastPage false, as 0 + 5 < 7. The next one names item 4, starts at 5, gets two items
    // and isLastPage true, as 5 + 2 >= 7. Conditions other than the one on contractId have no
    // effect here.
    RequestPage pageOf(const corvel::RequestListParams& params) const {
        // A query without a contract matches only requests whose contractId is empty.
        const auto contract = conditionId(params, "contractId").value_or("");
        std::vector<corvel::RequestModel> listed;
        for (const auto& item : stored)
            if (item.contractId == contract) listed.push_back(item);
        // Reversed before the last fetched id is looked up, so paging continues in the order the
        // query asked for.
        if (params.sort && params.sort->direction == corvel::ObjectListSort::SortDirectionType::asc)
            std::reverse(listed.begin(), listed.end());
        std::size_t start = 0;
        if (params.lastFetchedId) {
            while (start < listed.size() && listed[start].id != *params.lastFetchedId) ++start;
            // Steps past the fetched item itself, which would otherwise be repeated. An unknown id
            // leaves start beyond the end, and the page comes out empty and last.
            ++start;
        }
        RequestPage page{.items = {}, .isLastPage = true};
        for (std::size_t i = start; i < listed.size() && page.items.size() < pageSize; ++i) page.items.push_back(listed[i]);
        page.isLastPage = start + page.items.size() >= listed.size();
        return page;
    }

    std::vector<corvel::RequestListParams> calls;
    // Newest first, as the server sorts by default.
    std::vector<corvel::RequestModel> stored;
    // Read at each query, so a test may change it between pages.
    std::size_t pageSize = 5;
    // When set, replaces pageOf for every query; it can return an error to make the fetch fail.
    std::function<std::variant<RequestPage, rx::Error>(const corvel::RequestListParams&)> answer;
    // When set, it is asked for every query, including those that should answer quickly.
    std::function<platform::Duration(const corvel::RequestListParams&)> delay;
};

// The Russian texts the request screens show, the Moscow time zone and the Russian locale, restored afterwards.
class RequestTextsScope {
public:
    // The member initializers below have already saved the old locale and zone by the time this
    // body replaces them.
    RequestTextsScope() {
        kits::Locale::setCurrent(kits::Locale("ru_RU"));
        kits::TimeZone::setCurrent(*kits::TimeZone::named("Europe/Moscow"));
        LocalizationService::shared()->replaceStrings({{"reqeust_item_price", "Сумма: %@"},
                                                       {"request_item_created_at", "Создана %@"},
                                                       {"cart_priceView_undefined_title", "Цена по запросу"},
                                                       {"requestStatus_created_title", "Создана"},
                                                       {"requestStatus_processing_title", "В работе"},
                                                       {"requestStatus_cancelled_title", "Отменена"},
                                                       {"requestStatus_completed_title", "Выполнена"},
                                                       {"sort_sortList_date_desc", "Сначала новые"},
                                                       {"sort_sortList_date_asc", "Сначала старые"},
                                                       {"request_requestList_title", "Заявки"},
                                                       {"requestInfo_empty", "Заявок пока нет"},
                                                       {"filter_accountList_yourApplications_title", "Ваши заявки"},
                                                       {"filter_requestFilter_title", "Фильтр заявок"},
                                                       {"filter_requestFilter_requestField_hint", "Заявитель"},
                                                       {"filter_requestFilter_requestStatus_title", "Статус заявки"},
                                                       {"filter_requestFilter_buttonReset_title", "Сбросить"},
                                                       {"filter_requestFilter_buttonSave_title", "Применить"},
                                                       {"filter_filterView_buttonApply_title", "Показать товары"},
                                                       {"mainMenu_requests", "Заявки"},
                                                       {"common_error", "Ошибка"},
                                                       {"common_cancel", "Отмена"},
                                                       {"products_list_no_contract", "Без договора"}});
    }
    ~RequestTextsScope() {
        // Hands over an empty table instead of earlier texts, so a scope nested in another would
        // take the outer one's strings away.
        LocalizationService::shared()->replaceStrings({});
        kits::Locale::setCurrent(savedLocale_);
        kits::TimeZone::setCurrent(savedZone_);
    }

private:
    // Initialized on declaration because the constructor body is too late to see the previous
    // values.
    kits::Locale savedLocale_ = kits::Locale::current();
    kits::TimeZone savedZone_ = kits::TimeZone::current();
};

// The account and request services over an in-memory store and gateways that must not be called unless a test
// says so; time is virtual.
class RequestServicesFixture : public ::testing::Test {
protected:
    // Sets the account only; a test that needs a contract also calls selectContract.
    void signIn(std::string accountId = "acc-demo") {
        accountService->accountSettingsRelay.accept(corvel::AccountSettings{.accountId = std::move(accountId)});
    }
    // The id has to equal the contractId of the sample requests, "c1" by default, for the two to
    // belong together.
    void selectContract(std::string id) {
        accountService->selectedContractRelay.accept(corvel::Contract{.id = id, .title = "Договор " + id, .number = id});
    }
    void settle() { time.runUntilIdle(); }

    // Declared first, so virtual time is in force before any service is created and until the last
    // one is gone.
    platform::VirtualTime time;
    RequestTextsScope texts;
    // A store of its own for each test, so nothing saved by one reaches another.
    std::shared_ptr<kits::UserDefaults> defaults = std::make_shared<kits::UserDefaults>();
    std::shared_ptr<UserDefaultsService> ud = UserDefaultsService::create(UserDefaultsService::Dependencies{defaults});
    // StrictMock turns each call without an expectation into a test failure.
    std::shared_ptr<::testing::StrictMock<MockAccountAPIGateway>> accountAPI =
        std::make_shared<::testing::StrictMock<MockAccountAPIGateway>>();
    std::shared_ptr<::testing::StrictMock<MockRequestsAPIGateway>> requestsAPI =
        std::make_shared<::testing::StrictMock<MockRequestsAPIGateway>>();
    std::shared_ptr<AccountServiceImpl> accountService = AccountServiceImpl::create({.accountAPI = accountAPI, .ud = ud});
    // The cart gateway is not kept in a member, so tests have no handle here for setting
    // expectations on it.
    std::shared_ptr<CartServiceImpl> cartService =
        CartServiceImpl::create({.cartAPI = std::make_shared<::testing::StrictMock<MockCartAPIGateway>>()});
    // Shares the cart service above, so a test can watch the cart the request service works with.
    std::shared_ptr<RequestServiceImpl> requestService =
        RequestServiceImpl::create({.requestAPI = requestsAPI, .cartService = cartService});
};

}  // namespace requests_testing
