#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsCoordinator.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListConfigurator.h"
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

void RequestsCoordinator::showRequestsList() {
    const auto navigation = container();
    const auto weak = weakSelf<RequestsCoordinator>();
    auto [controller, module] = RequestsListConfigurator::configure();
    const auto& input = module->moduleInput();
    const auto& out = module->moduleOutput();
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
    out.changeFilter.asObservable()
        .subscribe([weak, listFilter = input.requestFilterModel](const std::optional<RequestFilterModel>& filter) {
            if (const auto self = weak.lock()) self->showRequestFilter(filter, listFilter);
        })
        .disposed(bag_);
    navigation->setViewControllers({controller}, true);
}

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

void RequestsCoordinator::showRequestFilter(const std::optional<RequestFilterModel>& filter,
                                            const rx::BehaviorRelay<std::optional<RequestFilterModel>>& listFilter) {
    const auto navigation = container();
    const auto weak = weakSelf<RequestsCoordinator>();
    auto [controller, module] = RequestFilterConfigurator::configure();
    const auto& input = module->moduleInput();
    const auto& out = module->moduleOutput();
    input.requestFilter.accept(filter);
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

void RequestsCoordinator::showApplicantList(const std::optional<Applicant>& applicant,
                                            const rx::BehaviorRelay<std::optional<Applicant>>& filterApplicant) {
    const auto navigation = container();
    const auto weak = weakSelf<RequestsCoordinator>();
    auto [controller, module] = RequestFilterListConfigurator::configure();
    module->moduleInput().applicantRequest.accept(applicant);
    module->moduleOutput()
        .applicantRequest.asObservable()
        .subscribe([weak, filterApplicant](const Applicant& chosen) {
            const auto self = weak.lock();
            if (!self) return;
            filterApplicant.accept(chosen);
            self->container()->popViewController(true);
        })
        .disposed(bag_);
    navigation->pushViewController(controller, true);
}

void RequestsCoordinator::showRequestInfo(const corvel::RequestModel& request, const rx::PublishRelay<rx::Unit>& listUpdate) {
    // The request card's routes are added with the card's screens.
    (void)request;
    (void)listUpdate;
}
