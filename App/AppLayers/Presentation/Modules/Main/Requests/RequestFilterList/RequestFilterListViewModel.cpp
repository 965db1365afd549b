/*
 * Loads the applicants of the stored contract, shows them as radio rows and returns the chosen one
 * when the filter is applied. A value on the input relay starts a load; the answer is reordered,
 * published as rows and searched for the preselected applicant. Marking a row and choosing it are
 * kept apart: preselection moves only the mark, while a tap also records the applicant that apply
 * sends out.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListViewModel.h"

#include <algorithm>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Common/Extensions/ReleaseLog.h"

using corvel::Applicant;

std::shared_ptr<RequestFilterListViewModel> RequestFilterListViewModel::create(
    Dependencies dependencies, rx::BehaviorRelay<std::optional<Applicant>> applicantRequest) {
    std::shared_ptr<RequestFilterListViewModel> viewModel(new RequestFilterListViewModel(
        std::move(dependencies), ModuleInput{.applicantRequest = std::move(applicantRequest)}));
    // Called after construction because weak_from_this() yields an empty pointer until a
    // shared_ptr owns the object.
    viewModel->bind();
    return viewModel;
}

RequestFilterListViewModel::~RequestFilterListViewModel() {
    logRelease("RequestFilterListViewModel");
}

void RequestFilterListViewModel::bind() {
    const auto weakSelf = weak_from_this();
    // The value the relay holds at creation is not a request to load.
    moduleInput_.applicantRequest.asObservable().skip(1).bind(responsibleRequest_).disposed(bag_);
    // The subscriptions hold a weak pointer, since bag_ belongs to the view model and a strong one
    // would keep it alive forever.
    responsibleRequest_.asObservable()
        .subscribe([weakSelf](const std::optional<Applicant>& preselected) {
            if (const auto self = weakSelf.lock()) self->loadApplicants(preselected);
        })
        .disposed(bag_);
    commands_.selectRequest.asObservable()
        .subscribe([weakSelf](int index) {
            if (const auto self = weakSelf.lock()) self->selectApplicant(index);
        })
        .disposed(bag_);
    // Each apply takes the latest tapped applicant; with none tapped yet, compactMap() drops the
    // nullopt and nothing is sent.
    commands_.applyFilter.asObservable()
        .withLatestFrom(responsibleRequestSelected_.asObservable())
        .compactMap()
        .bind(moduleOutput_.applicantRequest)
        .disposed(bag_);
}

void RequestFilterListViewModel::loadApplicants(const std::optional<Applicant>& preselected) {
    bindings_.networkActivity.accept(true);
    const auto contract = dp.accountService->storedContract();
    // Replacing the bag drops the load in flight, so a late answer can neither overwrite the newer
    // rows nor switch off the activity indicator.
    loadBag_ = rx::DisposeBag();
    dp.requestService->getFilterAccounts(contract ? contract->id : std::string())
        .subscribe(
            [weakSelf = weak_from_this(), preselected](const corvel::GetObjectListResponse<Applicant>& page) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->showApplicants(page.items, preselected);
            },
            [weakSelf = weak_from_this()](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(loadBag_);
}

void RequestFilterListViewModel::showApplicants(std::vector<Applicant> applicants,
                                                const std::optional<Applicant>& preselected) {
    const std::string ownTitle = LocalizationService::localized("filter_accountList_yourApplications_title");
    for (Applicant& applicant : applicants)
        if (applicant.isLoggedUser) applicant.title = ownTitle;
    const auto own = std::find_if(applicants.begin(), applicants.end(), [](const Applicant& a) { return a.isLoggedUser; });
    // Moves the first signed-in applicant to the front and keeps the others in order: a, me, u
    // becomes me, a, u.
    if (own != applicants.end()) std::rotate(applicants.begin(), own, own + 1);

    std::vector<RadioGroupView::Item> items;
    items.reserve(applicants.size());
    for (const Applicant& applicant : applicants) items.push_back({.title = applicant.title.value_or(""), .enabled = true});
    // Stored before the rows are published, so a row index refers to the same order in
    // applicants_.
    applicants_ = std::move(applicants);
    bindings_.requestList.accept(std::move(items));

    if (!preselected) return;
    // By id; the signed-in customer may come as the account rather than as an applicant of the contract.
    auto match = std::find_if(applicants_.begin(), applicants_.end(),
                              [&](const Applicant& applicant) { return applicant.id == preselected->id; });
    if (match == applicants_.end() && preselected->isLoggedUser)
        match = std::find_if(applicants_.begin(), applicants_.end(), [](const Applicant& a) { return a.isLoggedUser; });
    // Published after the rows so the marked index already has a row. Without a match the current
    // mark is left as it is.
    if (match != applicants_.end()) bindings_.currentRequestIndex.accept(static_cast<int>(match - applicants_.begin()));
}

void RequestFilterListViewModel::selectApplicant(int index) {
    // Row indexes run from 0 to size - 1; with three applicants, -1 and 3 are ignored and the
    // earlier choice stays.
    if (index < 0 || static_cast<std::size_t>(index) >= applicants_.size()) return;
    bindings_.currentRequestIndex.accept(index);
    responsibleRequestSelected_.accept(applicants_[static_cast<std::size_t>(index)]);
}
