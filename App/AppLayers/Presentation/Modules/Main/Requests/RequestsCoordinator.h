#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include <string>
#include <vector>

#include "Corvel/Order/HistoryOrder.h"
#include "Corvel/Request/Applicant.h"
#include "Corvel/Request/RequestFilterModel.h"
#include "Corvel/Request/RequestModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The requests tab: the request list at the root, the filter and its applicant list, the contract choice, the
// transaction list and the request card with the screens it opens. Its only way out of the tab is `openCart`.
class RequestsCoordinator final : public NavigationCoordinator {
public:
    struct Output {
        // Nothing sends it; the main flow does not follow it.
        rx::PublishRelay<rx::Unit> finish;
        // A repeated request wants the cart tab.
        rx::PublishRelay<rx::Unit> openCart;
    };

    // Joins the container's child list, which keeps it alive.
    static std::shared_ptr<RequestsCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container);
    ~RequestsCoordinator() override;

    // Hides the bar, names the tab and shows the request list as the only screen.
    void start() override;

    const Output output{};

protected:
    using NavigationCoordinator::NavigationCoordinator;

private:
    void setupTabBarItem();
    void showRequestsList();
    void showContractSelect();
    void showTransactions();
    // `listFilter` is the list's filter input, which receives the saved filter.
    void showRequestFilter(const std::optional<corvel::RequestFilterModel>& filter,
                           const rx::BehaviorRelay<std::optional<corvel::RequestFilterModel>>& listFilter);
    // `filterApplicant` is the filter's applicant input, which receives the chosen applicant.
    void showApplicantList(const std::optional<corvel::Applicant>& applicant,
                           const rx::BehaviorRelay<std::optional<corvel::Applicant>>& filterApplicant);
    // The request card of `request`; `listUpdate` reloads the list after a payment or a rating on the card.
    void showRequestInfo(const corvel::RequestModel& request, const rx::PublishRelay<rx::Unit>& listUpdate);
    // `refresh` reloads the list and the card under the page once the payment has an outcome.
    // The question form about one order.
    void showFeedback(const std::string& orderId);
    void showPayment(const std::string& orderId, const rx::PublishRelay<rx::Unit>& refresh);
    // `refresh` reloads the list and the card under the screen after each rating sent.
    void showRateWork(const std::string& requestId, const rx::PublishRelay<rx::Unit>& refresh);
    void showOrderHistory(const std::vector<corvel::HistoryOrder>& history);

    // Every subscription to a screen's output, for the coordinator's whole life.
    rx::DisposeBag bag_;
    // The refresh bindings of the request card shown now.
    std::optional<rx::DisposeBag> requestInfoBag_;
    // Counts the cards opened, so that a card's release drops the refresh bindings only while they are its own.
    std::uint64_t requestInfoCard_ = 0;
};
