/*
 * Turns the list's filter into editable rows and a field text, and turns the edits back into a
 * filter on save. The inputs feed the edited filter, which in turn drives the text and the ticks;
 * commands from the view change them, and the result leaves only on save. The ticks live in the
 * rows themselves, so finding the chosen statuses means reading the rows back. An edited filter
 * that carries a status list overwrites the ticks, while one without a list leaves them alone, and
 * both picking and resetting depend on this.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterViewModel.h"

#include <array>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Common/RequestStatusTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "Corvel/Common/EnumStrings.h"

using corvel::Applicant;
using corvel::RequestFilterModel;
using corvel::RequestStatus;
using Item = ListCheckBoxView::Item;

namespace {

// This order is the order of the rows and so gives a tapped index its meaning: 1 is processing, 3
// is completed.
constexpr std::array<RequestStatus, 4> allStatuses{RequestStatus::created, RequestStatus::processing,
                                                   RequestStatus::cancelled, RequestStatus::completed};

}  // namespace

std::shared_ptr<RequestFilterViewModel> RequestFilterViewModel::create(
    Dependencies dependencies, rx::BehaviorRelay<std::optional<RequestFilterModel>> requestFilter,
    rx::BehaviorRelay<std::optional<Applicant>> applicant) {
    std::shared_ptr<RequestFilterViewModel> viewModel(new RequestFilterViewModel(
        std::move(dependencies), ModuleInput{.requestFilter = std::move(requestFilter), .applicant = std::move(applicant)}));
    // weak_from_this yields nothing until a shared pointer owns the object, so the wiring is done
    // here and not in the constructor. The inputs come first, so the rows can take their first
    // ticks from a filter that is already there.
    viewModel->bindModuleInput();
    viewModel->bindCommands();
    viewModel->bindBindings();
    return viewModel;
}

RequestFilterViewModel::~RequestFilterViewModel() {
    logRelease("RequestFilterViewModel");
}

void RequestFilterViewModel::bindModuleInput() {
    // One way only: an incoming filter replaces the edited one whole, and edits do not flow back
    // into the input.
    moduleInput_.requestFilter.asObservable().bind(requestFilterRelay_).disposed(bag_);
    // The relay replays its value on subscription, so pickApplicant also runs during create, with
    // no applicant if none is there yet. It rewrites the applicant of the edited filter, so a
    // filter that is to keep its own has to arrive after create.
    moduleInput_.applicant.asObservable()
        .subscribe([weakSelf = weak_from_this()](const std::optional<Applicant>& applicant) {
            if (const auto self = weakSelf.lock()) self->pickApplicant(applicant);
        })
        .disposed(bag_);
}

void RequestFilterViewModel::pickApplicant(const std::optional<Applicant>& applicant) {
    requestAccount_.accept(applicant);
    // The ticks the customer has set stay: the new edited filter carries them rather than the old list.
    const auto& edited = requestFilterRelay_.value();
    // Read before the accept below, which marks the rows again from the list it carries. With
    // cancelled in the list's filter and created ticked by hand, this gives created and cancelled,
    // and both stay ticked.
    auto statuses = tickedStatuses();
    // Rows are missing only during create; the filter's own statuses then stand in. Rows without a
    // tick give an empty list, not a missing one, so statuses the customer has unticked do not
    // come back.
    if (!statuses && edited) statuses = edited->statusList;
    requestFilterRelay_.accept(RequestFilterModel{.responsiblePerson = applicant, .statusList = std::move(statuses)});
}

void RequestFilterViewModel::bindCommands() {
    // The closures hang on relays that this object owns; a strong pointer in them would keep the
    // view model alive for good.
    const auto weakSelf = weak_from_this();
    commands_.changeRequest.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            const auto self = weakSelf.lock();
            if (!self) return;
            const auto& edited = self->requestFilterRelay_.value();
            // The preselection is the edited filter's applicant: the list's own until another is
            // picked, and nobody after a reset.
            self->moduleOutput_.changeRequest.accept(edited ? edited->responsiblePerson : std::nullopt);
        })
        .disposed(bag_);
    commands_.selectStatus.asObservable()
        .subscribe([weakSelf](int index) {
            if (const auto self = weakSelf.lock()) self->toggleStatus(index);
        })
        .disposed(bag_);
    commands_.resetFilter.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->resetFilter();
        })
        .disposed(bag_);
    commands_.saveFilter.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->saveFilter();
        })
        .disposed(bag_);
}

void RequestFilterViewModel::bindBindings() {
    const auto weakSelf = weak_from_this();
    requestAccount_.asObservable().map(&RequestFilterViewModel::applicantText).bind(bindings_.requestAccount).disposed(bag_);
    // A second writer of the same text; the later one wins. A pick sends the same applicant
    // through both, while a filter from the list comes only through this one.
    requestFilterRelay_.asObservable()
        .map([](const std::optional<RequestFilterModel>& filter) {
            return applicantText(filter ? filter->responsiblePerson : std::nullopt);
        })
        .bind(bindings_.requestAccount)
        .disposed(bag_);
    requestFilterRelay_.asObservable()
        .subscribe([weakSelf](const std::optional<RequestFilterModel>& filter) {
            const auto self = weakSelf.lock();
            // A filter without a status list says nothing about ticks, so the rows keep theirs.
            if (!self || !filter || !filter->statusList) return;
            self->markStatuses(*filter->statusList);
        })
        .disposed(bag_);
    // The subscription above has already run once and found no rows to mark, so the first ticks
    // are read straight from the edited filter here.
    bindings_.filterStatus.accept(makeStatusItems());
    dp.accountService->selectedContractRelay.asObservable()
        .map([](const std::optional<corvel::Contract>& contract) { return contract.has_value(); })
        .bind(bindings_.isShowAccountFilter)
        .disposed(bag_);
}

std::string RequestFilterViewModel::applicantText(const std::optional<Applicant>& applicant) {
    // An applicant without a title shows the general text too, though the filter still holds that
    // applicant.
    if (applicant && applicant->title) return *applicant->title;
    return LocalizationService::localized("filter_accountList_yourApplications_title");
}

std::vector<Item> RequestFilterViewModel::makeStatusItems() const {
    const auto& edited = requestFilterRelay_.value();
    std::vector<Item> items;
    for (const RequestStatus status : allStatuses) {
        const bool ticked = edited && edited->statusList &&
                            std::find(edited->statusList->begin(), edited->statusList->end(), status) !=
                                edited->statusList->end();
        items.push_back({.id = std::string(corvel::toString(status)),
                         .title = requestStatusTitle(status),
                         .isDisable = false,
                         .isSelected = ticked});
    }
    return items;
}

// Sets the ticks from the given list alone: a row whose status is absent is unticked, and the
// order or repetition of statuses makes no difference. An empty list clears the rows.
void RequestFilterViewModel::markStatuses(const std::vector<RequestStatus>& statuses) {
    auto items = bindings_.filterStatus.value();
    if (!items) return;
    for (Item& item : *items) {
        item.isDisable = false;
        item.isSelected = false;
        for (const RequestStatus status : statuses)
            if (item.id == corvel::toString(status)) item.isSelected = true;
    }
    bindings_.filterStatus.accept(std::move(items));
}

void RequestFilterViewModel::toggleStatus(int index) {
    auto items = bindings_.filterStatus.value();
    // With four rows the valid indexes are 0 to 3; 4 or -1 leaves the list as it is and sends
    // nothing.
    if (!items || index < 0 || static_cast<std::size_t>(index) >= items->size()) return;
    Item& item = (*items)[static_cast<std::size_t>(index)];
    item.isSelected = !item.isSelected;
    bindings_.filterStatus.accept(std::move(items));
}

void RequestFilterViewModel::resetFilter() {
    requestFilterRelay_.accept(std::nullopt);
    requestAccount_.accept(std::nullopt);
    // The empty filter accepted above does not reach the rows, since the subscriber skips it, so
    // the ticks are cleared by hand.
    if (auto items = bindings_.filterStatus.value()) {
        for (Item& item : *items) item.isSelected = false;
        bindings_.filterStatus.accept(std::move(items));
    }
    bindings_.requestAccount.accept(LocalizationService::localized("filter_accountList_yourApplications_title"));
}

std::optional<std::vector<RequestStatus>> RequestFilterViewModel::tickedStatuses() const {
    const auto& items = bindings_.filterStatus.value();
    if (!items) return std::nullopt;
    std::vector<RequestStatus> statuses;
    for (const Item& item : *items) {
        if (!item.isSelected) continue;
        // The id was made from the status by toString and is turned back here. Rows are read from
        // the top, so a filter that came as completed, processing goes out as processing,
        // completed.
        if (const auto status = corvel::enumFromString<RequestStatus>(item.id)) statuses.push_back(*status);
    }
    return statuses;
}

void RequestFilterViewModel::saveFilter() {
    const auto statuses = tickedStatuses();
    // The applicant the field shows: picked during this visit, or else the one the list's filter came with.
    const auto& edited = requestFilterRelay_.value();
    const std::optional<Applicant> applicant = edited ? edited->responsiblePerson : std::nullopt;
    if (statuses && !statuses->empty()) {
        // Without one the field says "your requests": the statuses narrow the customer's own requests.
        moduleOutput_.changedFilter.accept(
            RequestFilterModel{.responsiblePerson = applicant ? applicant : signedInApplicant(), .statusList = statuses});
        return;
    }
    if (applicant) {
        // With rows present but none ticked, the status list sent is empty rather than missing.
        moduleOutput_.changedFilter.accept(RequestFilterModel{.responsiblePerson = applicant, .statusList = statuses});
        return;
    }
    // Neither a tick nor an applicant: an empty value goes out, as it does when save follows a
    // reset directly.
    moduleOutput_.changedFilter.accept(std::nullopt);
}

std::optional<Applicant> RequestFilterViewModel::signedInApplicant() const {
    const auto& settings = dp.accountService->accountSettingsRelay.value();
    // The caller then sends its statuses with no applicant.
    if (!settings) return std::nullopt;
    return Applicant{.id = settings->accountId,
                     .title = LocalizationService::localized("filter_accountList_yourApplications_title"),
                     .isLoggedUser = true};
}
