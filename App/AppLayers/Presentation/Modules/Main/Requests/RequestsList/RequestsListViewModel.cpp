/*
 * Turns the screen's commands, the module's inputs and the account's state into settings and
 * fetches on the paging loader, and turns what the loader returns into row models. Sort, filter
 * and contract are each written to the loader first and followed by a first-page fetch. Loaded
 * requests land in requests_, from which the rows, the emptiness flag and the lookup of a tapped
 * request are derived. Navigation commands leave through the module's outputs. Subscriptions are
 * held in bag_ and reach the view model through weak pointers, so they do not keep it alive.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Paging/RequestPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Common/RequestStatusTitle.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Common/RequestTexts.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "App/Common/Extensions/UIColorHex.h"
#include "platform/kits/locale/DateFormatter.h"
#include "platform/rx/Observable.h"

using corvel::RequestFilterModel;
using corvel::RequestModel;
using Direction = corvel::ObjectListSort::SortDirectionType;
using FilterValue = std::optional<RequestFilterModel>;

// Construction has two phases because weak_from_this() yields an empty pointer until a shared_ptr
// owns the object; binding in the constructor would leave each weakSelf unable to lock. The
// constructor is protected, hence plain new instead of make_shared.
std::shared_ptr<RequestsListViewModel> RequestsListViewModel::create(
    Dependencies dependencies, rx::BehaviorRelay<std::optional<RequestFilterModel>> requestFilterModel,
    rx::PublishRelay<rx::Unit> update) {
    std::shared_ptr<RequestsListViewModel> viewModel(new RequestsListViewModel(
        std::move(dependencies), ModuleInput{.requestFilterModel = std::move(requestFilterModel), .update = std::move(update)}));
    // The order matters. The input filter must reach filterObject_ before bindFilter first reads
    // it, and commands_.fetchFirstPage must be wired before bindData, since applyFilter sends
    // through that relay while binding and a publish relay does not replay what nobody heard.
    viewModel->bindModuleInput();
    viewModel->bindCommands();
    viewModel->bindData();
    return viewModel;
}

RequestsListViewModel::~RequestsListViewModel() {
    logRelease("RequestsListViewModel");
}

void RequestsListViewModel::bindModuleInput() {
    // One way: the view model may later reduce filterObject_ by itself (see bindContract), and
    // that change is not written back to the input relay.
    moduleInput_.requestFilterModel.asObservable().bind(filterObject_).disposed(bag_);
    moduleInput_.update.asObservable().bind(dp.requestPaginationDataSource->commands.fetchFirstPage).disposed(bag_);
}

void RequestsListViewModel::bindCommands() {
    // Each closure that needs the view model holds it weakly: bag_ is its own member, so a strong
    // capture would form a cycle and the view model would never be freed. Relay-to-relay bindings
    // need no self.
    const auto weakSelf = weak_from_this();
    commands_.paymentRequest.asObservable().bind(moduleOutput_.paymentRequest).disposed(bag_);
    commands_.showMoreInfoOfRequest.asObservable()
        .subscribe([weakSelf](const std::string& id) {
            if (const auto self = weakSelf.lock()) self->showMoreInfo(id);
        })
        .disposed(bag_);
    commands_.selectedSortIndex.asObservable()
        .subscribe([weakSelf](int index) {
            if (const auto self = weakSelf.lock()) self->selectSort(index);
        })
        .disposed(bag_);
    commands_.changeContract.asObservable().bind(moduleOutput_.changeContract).disposed(bag_);
    // The tap carries the explicit filter as it stands at that moment, or nullopt when none is
    // set. The default filter is not passed out, so the receiver can tell the two cases apart.
    commands_.changeFilter.asObservable()
        .withLatestFrom(filterObject_.asObservable())
        .bind(moduleOutput_.changeFilter)
        .disposed(bag_);
    commands_.paymentHistory.asObservable().bind(moduleOutput_.paymentHistory).disposed(bag_);
    commands_.fetchFirstPage.asObservable().bind(dp.requestPaginationDataSource->commands.fetchFirstPage).disposed(bag_);
    // Unlike the first page, the next page is not bound straight to the loader: it has to pass the
    // checks in fetchNextPageIfPossible.
    commands_.fetchNextPage.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->fetchNextPageIfPossible();
        })
        .disposed(bag_);
}

// Paging comes first so that the activity, error and item bindings are listening before setupSort
// starts the first fetch. The contract binding at the end of bindFilter fetches again, by then
// with sort, filter and contract all set on the loader.
void RequestsListViewModel::bindData() {
    bindPaging();
    setupSort();
    bindFilter();
    bindContract();
}

void RequestsListViewModel::bindPaging() {
    auto& loader = *dp.requestPaginationDataSource;
    // Binding alone starts several first-page fetches in a row, for the sort, the filter and the
    // contract. Without this flag they would not replace one another.
    loader.newFetchCancelsPrevious = true;
    loader.bindings.isFetchingFirstPage.asObservable().bind(bindings_.startPageActivity).disposed(bag_);
    loader.bindings.isFetchingMorePage.asObservable().bind(bindings_.morePageActivity).disposed(bag_);
    loader.bindings.error.asObservable().bind(bindings_.error).disposed(bag_);
    loader.bindings.items.asObservable().bind(requests_).disposed(bag_);
    // compactMap skips the initial nullopt, so no rows are built from requests_ until the loader
    // has delivered a list, which may be an empty one.
    requests_.asObservable()
        .compactMap()
        .subscribe([weakSelf = weak_from_this()](const std::vector<RequestModel>& requests) {
            const auto self = weakSelf.lock();
            if (!self) return;
            self->bindings_.requestCells.accept(self->makeCellModels(requests));
        })
        .disposed(bag_);
    dp.requestService->requestCreatedRelay.asObservable().bind(loader.commands.fetchFirstPage).disposed(bag_);
}

// Reads the loader's present state and drops the command, without queuing it, while either kind of
// page is loading or when no pages are left. The end of the table can therefore ask repeatedly
// without starting overlapping loads.
void RequestsListViewModel::fetchNextPageIfPossible() {
    const auto& loader = *dp.requestPaginationDataSource;
    if (loader.bindings.isFetchingFirstPage.value() || loader.bindings.isFetchingMorePage.value() ||
        !loader.bindings.hasMorePages.value())
        return;
    loader.commands.fetchNextPage.accept(rx::Unit{});
}

void RequestsListViewModel::fetchFirstPage() {
    dp.requestPaginationDataSource->commands.fetchFirstPage.accept(rx::Unit{});
}

// Position is the contract between the picker and selectSort: index 0 is newest first, index 1
// oldest first, and the titles are made from the same vector in the same order. sortTypes_ has to
// be filled before selectSort(0), which would otherwise find the index out of range and return
// without loading.
void RequestsListViewModel::setupSort() {
    const std::vector<RequestSortObject> sorts{{.direction = Direction::desc}, {.direction = Direction::asc}};
    sortTypes_.accept(sorts);
    bindings_.sortTypes.accept(sortTitles(sorts));
    selectSort(0);
}

// The title follows the direction alone, and both texts speak of the date; a sort by another field
// would need a text of its own.
std::vector<std::string> RequestsListViewModel::sortTitles(const std::vector<RequestSortObject>& sorts) {
    std::vector<std::string> titles;
    titles.reserve(sorts.size());
    for (const auto& sort : sorts)
        titles.push_back(LocalizationService::localized(sort.direction == Direction::desc ? "sort_sortList_date_desc"
                                                                                          : "sort_sortList_date_asc"));
    return titles;
}

// With the two sorts of setupSort, an index of -1 or 2 is ignored and nothing reloads. A valid
// index reloads even when it is the one already selected.
void RequestsListViewModel::selectSort(int index) {
    const auto& sorts = sortTypes_.value();
    if (index < 0 || static_cast<std::size_t>(index) >= sorts.size()) return;
    const RequestSortObject sort = sorts[static_cast<std::size_t>(index)];
    bindings_.selectedSortIndex.accept(index);
    // Clears the rows so the old order is not shown while the new one loads. This bypasses
    // requests_, so isEmpty does not change and the empty text is not triggered by a mere change
    // of sort.
    bindings_.requestCells.accept(std::vector<std::shared_ptr<const RequestCellModel>>{});
    dp.requestPaginationDataSource->sortObject =
        corvel::ObjectListSort{.property = std::string(corvel::toString(sort.field)), .direction = sort.direction};
    fetchFirstPage();
}

// Subscribing to a relay that holds a value delivers that value at once, so this method also
// performs the initial setup. The default filter is subscribed before filterObject_, so settings
// that are already loaded are in defaultFilter_ when the filter is first applied.
void RequestsListViewModel::bindFilter() {
    filterObject_.asObservable()
        .map([](const FilterValue& filter) { return filter.has_value(); })
        .bind(bindings_.isSelectedFilter)
        .disposed(bag_);

    // The settings may arrive after the list was made (a slow start, a sign-in): the default filter follows them,
    // and while no explicit filter is set new settings reload the list. Settings that go away (a logout) load
    // nothing: no one is signed in to see it.
    const auto weakSelf = weak_from_this();
    dp.accountService->accountSettingsRelay.asObservable()
        .map([](const std::optional<corvel::AccountSettings>& settings) {
            return settings ? FilterValue(RequestFilterModel{
                                  .responsiblePerson = corvel::Applicant{.id = settings->accountId, .isLoggedUser = true},
                                  .statusList = std::nullopt})
                            : FilterValue();
        })
        .subscribe([weakSelf](const FilterValue& defaultFilter) {
            const auto self = weakSelf.lock();
            if (!self) return;
            // Default filters are compared by applicant id alone. The dereference of
            // responsiblePerson relies on the map above, which sets it in each filter it makes.
            // Settings sent again with the same accountId give changed == false and no reload;
            // going from none to an id gives true.
            const auto idOf = [](const FilterValue& filter) {
                return filter ? std::optional<std::string>(filter->responsiblePerson->id) : std::nullopt;
            };
            const bool changed = idOf(self->defaultFilter_) != idOf(defaultFilter);
            // Stored before applyFilter, which reads defaultFilter_, and also when the settings go
            // away, so the previous customer's id is not applied later.
            self->defaultFilter_ = defaultFilter;
            if (changed && defaultFilter && !self->filterObject_.value()) self->applyFilter();
        })
        .disposed(bag_);

    // Clearing the explicit filter comes through here as well: applyFilter then falls back to the
    // default one.
    filterObject_.asObservable()
        .subscribe([weakSelf](const FilterValue&) {
            if (const auto self = weakSelf.lock()) self->applyFilter();
        })
        .disposed(bag_);

    // No contract becomes an empty id. The relay is filled before the subscription below, so the
    // first fetch made there already uses the current contract and not the initial empty string.
    dp.accountService->selectedContractRelay.asObservable()
        .map([](const std::optional<corvel::Contract>& contract) { return contract ? contract->id : std::string(); })
        .bind(filterContractId_)
        .disposed(bag_);
    filterContractId_.asObservable()
        .subscribe([weakSelf](const std::string& contractId) {
            const auto self = weakSelf.lock();
            if (!self) return;
            self->dp.requestPaginationDataSource->setContract(contractId);
            self->fetchFirstPage();
        })
        .disposed(bag_);
}

void RequestsListViewModel::applyFilter() {
    const FilterValue& explicitFilter = filterObject_.value();
    dp.requestPaginationDataSource->applyFilter(explicitFilter ? explicitFilter : defaultFilter_);
    commands_.fetchFirstPage.accept(rx::Unit{});
}

void RequestsListViewModel::bindContract() {
    const auto& selectedContract = dp.accountService->selectedContractRelay;
    selectedContract.asObservable().bind(bindings_.contract).disposed(bag_);
    selectedContract.asObservable()
        .map([](const std::optional<corvel::Contract>& contract) { return !contract.has_value(); })
        .bind(bindings_.displayTransactions)
        .disposed(bag_);
    // An applicant chosen under one contract is not carried over to another. Accepting the reduced
    // filter runs applyFilter through bindFilter's subscription. The early return without an
    // explicit filter avoids sending nullopt again, which would cause a needless reload.
    selectedContract.asObservable()
        .subscribe([weakSelf = weak_from_this()](const std::optional<corvel::Contract>&) {
            const auto self = weakSelf.lock();
            if (!self || !self->filterObject_.value()) return;
            self->filterObject_.accept(dropApplicant(self->filterObject_.value()));
        })
        .disposed(bag_);
    // Emptiness is judged from loaded requests, not from requestCells, and stays at its initial
    // false until a first list arrives.
    requests_.asObservable()
        .compactMap()
        .map([](const std::vector<RequestModel>& requests) { return requests.empty(); })
        .bind(bindings_.isEmpty)
        .disposed(bag_);
}

// A filter with an applicant and the status completed keeps just the status. One with an applicant
// and a missing or empty status list has nothing left and becomes nullopt, so the default filter
// takes over and the filter indicator goes off.
FilterValue RequestsListViewModel::dropApplicant(const FilterValue& filter) {
    if (!filter || !filter->statusList || filter->statusList->empty()) return std::nullopt;
    return RequestFilterModel{.responsiblePerson = std::nullopt, .statusList = filter->statusList};
}

// Looks the id up at the moment of the tap, so the output carries the request as last loaded. An
// id that is no longer listed sends nothing.
void RequestsListViewModel::showMoreInfo(const std::string& requestId) {
    const auto& requests = requests_.value();
    if (!requests) return;
    for (const RequestModel& request : *requests) {
        if (request.id != requestId) continue;
        moduleOutput_.moreInfoOfRequest.accept(request);
        return;
    }
}

// Called by rowTaps_ to wire a row's output, with the subscriptions kept in the bag it hands over.
// The id is read from the relay when the tap happens instead of being captured here. Both taps go
// through the commands, as if the screen had sent them.
void RequestsListViewModel::bindRowTaps(const RequestView::Output& output, const rx::BehaviorRelay<std::string>& requestId,
                                        rx::DisposeBag& bag) const {
    output.tapMoreInfo.asObservable()
        .withLatestFrom(requestId.asObservable())
        .bind(commands_.showMoreInfoOfRequest)
        .disposed(bag);
    output.tapPayment.asObservable().withLatestFrom(requestId.asObservable()).bind(commands_.paymentRequest).disposed(bag);
}

std::vector<std::shared_ptr<const RequestCellModel>> RequestsListViewModel::makeCellModels(
    const std::vector<RequestModel>& requests) {
    // The formatter and the localized texts are the same for each row, so they are made once per
    // rebuild. Dates are written in Russian whatever the device's language, while the time zone
    // and the decimal separator follow the device.
    const kits::DateFormatter dateFormatter("dd MMMM yyyy, HH:mm", kits::Locale("ru_RU"), kits::TimeZone::current());
    const std::string decimalSeparator = kits::Locale::current().decimalSeparator();
    const std::string priceFormat = LocalizationService::localized("reqeust_item_price");
    const std::string dateFormat = LocalizationService::localized("request_item_created_at");
    const std::string undefinedPrice = LocalizationService::localized("cart_priceView_undefined_title");

    std::vector<std::shared_ptr<const RequestCellModel>> cells;
    cells.reserve(requests.size());
    for (const RequestModel& request : requests) {
        // A status without both its colours still names itself, black on white.
        const bool coloured = request.statusTextColor && request.statusBackgroundColor;
        RequestView::StatusModel status{
            .title = request.status ? requestStatusTitle(*request.status) : std::string(),
            .style = coloured ? StatusView::Style::custom(colorFromHex(*request.statusTextColor),
                                                          colorFromHex(*request.statusBackgroundColor))
                              : StatusView::Style::custom(uikit::UIColor::black(), uikit::UIColor::white())};
        // A number such as З-10024 is shown as №З-10024; without a number the title stands in, and
        // without either the text is empty. A missing total shows the undefined-price text instead
        // of a zero amount.
        RequestCellModel::Model model{
            .id = request.id,
            .requestModel = {.numberRequest = request.number ? "№" + *request.number : request.title.value_or(""),
                             .status = std::move(status),
                             .price = request.total ? replacingPlaceholders(
                                                          priceFormat, requestAmountText(*request.total, decimalSeparator))
                                                    : undefinedPrice,
                             .date = replacingPlaceholders(dateFormat, dateFormatter.string(request.date)),
                             .isShowPaymentButton = false,
                             .author = request.agent,
                             .rating = request.rating ? std::optional<int>(static_cast<int>(*request.rating))
                                                      : std::nullopt},
            .output = rowTaps_(request.id, request.id)};
        cells.push_back(std::make_shared<const RequestCellModel>(std::move(model)));
    }
    // Closes the pass in which each listed id asked for its output, so it has to follow the loop.
    rowTaps_.endRebuild();
    return cells;
}
