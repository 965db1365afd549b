/*
 * Runs the requests tab's navigation: it builds each screen, feeds its input, listens to its
 * output and pushes it on the shared container. Results travel back through relays handed from one
 * screen to the next, so the applicant list can update the filter screen, and the filter screen
 * the requests list, without knowing each other. Handlers hold the coordinator weakly and most
 * subscriptions live in bag_, as long as the coordinator does. The open request card is the
 * exception: its refresh bindings have a bag of their own.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsCoordinator.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Resources/R.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"

using corvel::Applicant;
using corvel::RequestFilterModel;

std::shared_ptr<RequestsCoordinator> RequestsCoordinator::create(
    const std::shared_ptr<uikit::UINavigationController>& container) {
    std::shared_ptr<RequestsCoordinator> coordinator(new RequestsCoordinator(container));
    addChildCoordinator(*container, coordinator);
    return coordinator;
}

RequestsCoordinator::~RequestsCoordinator() {
    logRelease("RequestsCoordinator");
}

void RequestsCoordinator::start() {
    container()->setNavigationBarHidden(true, false);
    setupTabBarItem();
    showRequestsList();
}

void RequestsCoordinator::setupTabBarItem() {
    auto& item = container()->tabBarItem();
    item.image = R::image::icn_menu_folder().image();
    item.title = LocalizationService::localized("mainMenu_requests");
}

// Makes the list the root of the tab and connects its outputs to the screens they open. The
// handlers copy the list's input relays, and a copy shares its state with the original, so later
// screens can reach the list through them.
void RequestsCoordinator::showRequestsList() {
    const auto navigation = container();
    const auto weak = weakSelf<RequestsCoordinator>();
    auto [controller, module] = RequestsListConfigurator::configure();
    const auto& input = module->moduleInput();
    const auto& out = module->moduleOutput();
    // The update relay goes along with the request, so that a payment or rating made from the card
    // can refresh the list.
    out.moreInfoOfRequest.asObservable()
        .subscribe([weak, update = input.update](const corvel::RequestModel& request) {
            if (const auto self = weak.lock()) self->showRequestInfo(request, update);
        })
        .disposed(bag_);
    out.paymentRequest.asObservable().subscribe([](const std::string&) {}).disposed(bag_);
    out.changeContract.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->showContractSelect();
        })
        .disposed(bag_);
    out.paymentHistory.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->showTransactions();
        })
        .disposed(bag_);
    // Two values with different roles: filter is what the filter screen starts from, listFilter is
    // where the changed one is delivered.
    out.changeFilter.asObservable()
        .subscribe([weak, listFilter = input.requestFilterModel](const std::optional<RequestFilterModel>& filter) {
            if (const auto self = weak.lock()) self->showRequestFilter(filter, listFilter);
        })
        .disposed(bag_);
    // Replaces the whole stack instead of pushing, so there is no screen under the list to go back
    // to.
    navigation->setViewControllers({controller}, true);
}

// The contract screen reports through a callback, which closes it; bag_ is passed for the
// subscriptions made along the way.
void RequestsCoordinator::showContractSelect() {
    const auto weak = weakSelf<RequestsCoordinator>();
    ProfileContractConfigurator::push(
        *container(), ProfileContractViewModel::Context::profile,
        [weak] {
            if (const auto self = weak.lock()) self->container()->popViewController(true);
        },
        bag_);
}

void RequestsCoordinator::showTransactions() {
    const auto navigation = container();
    // Nothing goes in or comes out: the screen is only pushed.
    navigation->pushViewController(TransactionListConfigurator::configure().controller, true);
}

// Opens the filter screen with the current filter. A changed filter goes to listFilter and closes
// the screen; a request to change the applicant opens the applicant list above it.
void RequestsCoordinator::showRequestFilter(const std::optional<RequestFilterModel>& filter,
                                            const rx::BehaviorRelay<std::optional<RequestFilterModel>>& listFilter) {
    const auto navigation = container();
    const auto weak = weakSelf<RequestsCoordinator>();
    auto [controller, module] = RequestFilterConfigurator::configure();
    const auto& input = module->moduleInput();
    const auto& out = module->moduleOutput();
    input.requestFilter.accept(filter);
    // The handler keeps the filter screen's applicant relay, through which the applicant list
    // later hands back its choice.
    out.changeRequest.asObservable()
        .subscribe([weak, filterApplicant = input.applicant](const std::optional<Applicant>& applicant) {
            if (const auto self = weak.lock()) self->showApplicantList(applicant, filterApplicant);
        })
        .disposed(bag_);
    // The list takes the new filter before the filter screen goes.
    out.changedFilter.asObservable().bind(listFilter).disposed(bag_);
    out.changedFilter.asObservable()
        .subscribe([weak](const std::optional<RequestFilterModel>&) {
            if (const auto self = weak.lock()) self->container()->popViewController(true);
        })
        .disposed(bag_);
    navigation->pushViewController(controller, true);
}

// Opens the applicant list with the current applicant marked, or with no preselection for nullopt.
// The choice is returned through filterApplicant.
void RequestsCoordinator::showApplicantList(const std::optional<Applicant>& applicant,
                                            const rx::BehaviorRelay<std::optional<Applicant>>& filterApplicant) {
    const auto navigation = container();
    const auto weak = weakSelf<RequestsCoordinator>();
    auto [controller, module] = RequestFilterListConfigurator::configure();
    // The accept is what starts the load, so it is needed even when there is no applicant. Rows
    // and mark are kept in replaying relays, so an answer that beats the view is still shown.
    module->moduleInput().applicantRequest.accept(applicant);
    module->moduleOutput()
        .applicantRequest.asObservable()
        .subscribe([weak, filterApplicant](const Applicant& chosen) {
            const auto self = weak.lock();
            if (!self) return;
            // The filter screen gets the applicant before it comes back into view.
            filterApplicant.accept(chosen);
            self->container()->popViewController(true);
        })
        .disposed(bag_);
    navigation->pushViewController(controller, true);
}

// Opens a request's card and sets up one refresh relay for it. Payment and rating screens opened
// from the card fire that relay, which updates first the list and then the card.
void RequestsCoordinator::showRequestInfo(const corvel::RequestModel& request, const rx::PublishRelay<rx::Unit>& listUpdate) {
    const auto navigation = container();
    const auto weak = weakSelf<RequestsCoordinator>();
    auto [controller, module] = RequestInfoConfigurator::configure(request);
    const auto& input = module->moduleInput();
    const auto& out = module->moduleOutput();
    // A fresh bag drops the refresh bindings of the card opened before; the list hears a refresh first.
    const rx::PublishRelay<rx::Unit> refresh;
    // Destroys the previous bag and makes a new one in its place, so a refresh left over from an
    // earlier card reaches nobody.
    requestInfoBag_.emplace();
    refresh.asObservable().bind(listUpdate).disposed(*requestInfoBag_);
    refresh.asObservable().bind(input.updateModel).disposed(*requestInfoBag_);
    // The card's release drops only its own bindings: a card opened since keeps those of its own.
    out.deInit.asObservable()
        .subscribe([weak, card = ++requestInfoCard_](rx::Unit) {
            const auto self = weak.lock();
            if (self && self->requestInfoCard_ == card) self->requestInfoBag_.reset();
        })
        .disposed(bag_);
    out.createQuestion.asObservable()
        .subscribe([weak](const std::string& orderId) {
            if (const auto self = weak.lock()) self->showFeedback(orderId);
        })
        .disposed(bag_);
    // Copies refresh, whose state is shared between copies; the payment screen's signal therefore
    // reaches the bindings made above.
    out.payOrder.asObservable()
        .subscribe([weak, refresh](const std::string& orderId) {
            if (const auto self = weak.lock()) self->showPayment(orderId, refresh);
        })
        .disposed(bag_);
    out.rateRequest.asObservable()
        .subscribe([weak, refresh](const std::string& requestId) {
            if (const auto self = weak.lock()) self->showRateWork(requestId, refresh);
        })
        .disposed(bag_);
    out.history.asObservable()
        .subscribe([weak](const std::vector<corvel::HistoryOrder>& history) {
            if (const auto self = weak.lock()) self->showOrderHistory(history);
        })
        .disposed(bag_);
    // Opening the cart is passed on through the coordinator's own output instead of being handled
    // here.
    out.openCart.asObservable().bind(output.openCart).disposed(bag_);
    navigation->pushViewController(controller, true);
}

void RequestsCoordinator::showFeedback(const std::string& orderId) {
    auto form = FeedbackConfigurator::configure();
    form.module->moduleInput().orderId.accept(orderId);
    container()->pushViewController(form.controller, true);
}

// Two separate signals are used: finish closes the payment screen, finishPayment refreshes the
// card and the list. Neither implies the other here.
void RequestsCoordinator::showPayment(const std::string& orderId, const rx::PublishRelay<rx::Unit>& refresh) {
    const auto navigation = container();
    const auto weak = weakSelf<RequestsCoordinator>();
    auto [controller, module] = PaymentConfigurator::configure();
    module->moduleInput().orderId.accept(orderId);
    module->moduleOutput().finish.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->container()->popViewController(true);
        })
        .disposed(bag_);
    // Bound through bag_, so the connection itself outlives the card; once the card's bag is gone,
    // firing refresh has no effect.
    module->moduleOutput().finishPayment.asObservable().bind(refresh).disposed(bag_);
    navigation->pushViewController(controller, true);
}

// Here finish only triggers the refresh; unlike the payment screen, nothing in this method pops
// the rating screen.
void RequestsCoordinator::showRateWork(const std::string& requestId, const rx::PublishRelay<rx::Unit>& refresh) {
    const auto navigation = container();
    auto [controller, module] = RateWorkConfigurator::configure();
    module->moduleInput().requestId.accept(requestId);
    module->moduleOutput().finish.asObservable().bind(refresh).disposed(bag_);
    navigation->pushViewController(controller, true);
}

// The history comes with the card's output and is handed over before the push; nothing is listened
// for in return.
void RequestsCoordinator::showOrderHistory(const std::vector<corvel::HistoryOrder>& history) {
    const auto navigation = container();
    auto [controller, module] = OrderHistoryConfigurator::configure();
    module->moduleInput().history.accept(history);
    navigation->pushViewController(controller, true);
}
