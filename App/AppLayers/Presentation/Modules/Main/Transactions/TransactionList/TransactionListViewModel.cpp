/*
 * Turns the paged loader's transactions into display rows and the user's actions into loader
 * calls. Loading states and errors pass straight through, while transactions go through a relay of
 * their own and are formatted before they reach the bindings. A sort choice clears the rows, sets
 * the loader's order and asks for the first page; creation ends with such a choice, so the first
 * load needs no command from the screen. All subscriptions end with the view model.
 */
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListViewModel.h"

#include <array>
#include <charconv>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Paging/TransactionPaginationDataSource.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/kits/locale/DateFormatter.h"
#include "platform/rx/Binder.h"

using corvel::ObjectListSort;
using corvel::TransactionModel;

namespace {

// Roubles with two decimals and a point whatever the locale, then a space and the Cyrillic capital Er.
std::string transactionAmountText(std::int64_t kopecks) {
    // Ample room: the largest 64-bit amount gives 17 digits before the point, plus a sign, the
    // point and two decimals. So the result's error code is not looked at.
    std::array<char, 64> buffer{};
    // to_chars ignores the locale and groups no digits: 123456 becomes 1234.56 and 5 becomes 0.05.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), double(kopecks) / 100,
                                      std::chars_format::fixed, 2);
    return std::string(buffer.data(), result.ptr) + " Р";
}

std::string sortTitle(ObjectListSort::SortDirectionType direction) {
    return LocalizationService::localized(direction == ObjectListSort::SortDirectionType::desc
                                              ? "sort_sortList_date_desc"
                                              : "sort_sortList_date_asc");
}

}  // namespace

std::shared_ptr<TransactionListViewModel> TransactionListViewModel::create(Dependencies dependencies) {
    std::shared_ptr<TransactionListViewModel> viewModel(new TransactionListViewModel(std::move(dependencies)));
    // Done here and not in the constructor, because weak_from_this gives an empty pointer until a
    // shared_ptr owns the object.
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

TransactionListViewModel::~TransactionListViewModel() {
    logRelease("TransactionListViewModel");
}

void TransactionListViewModel::bindCommands() {
    commands_.selectedSortIndex.asObservable()
        .bind(rx::Binder<int>(weak_from_this(), [](TransactionListViewModel& self, int index) { self.selectSort(index); }))
        .disposed(bag_);
    // A first page may be asked for at any time, so it goes straight to the loader. A next page
    // has to pass fetchNextPageIfPossible.
    commands_.fetchFirstPage.asObservable().bind(dp.transactionDS->commands.fetchFirstPage).disposed(bag_);
    commands_.fetchNextPage.asObservable()
        .bind(rx::Binder<rx::Unit>(weak_from_this(),
                                   [](TransactionListViewModel& self, rx::Unit) { self.fetchNextPageIfPossible(); }))
        .disposed(bag_);
}

void TransactionListViewModel::setupBindings() {
    // A sort chosen while a page loads must not be answered with the rows of the order it replaced.
    dp.transactionDS->newFetchCancelsPrevious = true;
    const auto& source = dp.transactionDS->bindings;
    // The loader's outputs are connected before selectSort below starts the first load, so its
    // loading state and rows are passed on from the beginning.
    source.isFetchingFirstPage.asObservable().bind(bindings_.startPageActivity).disposed(bag_);
    source.isFetchingMorePage.asObservable().bind(bindings_.morePageActivity).disposed(bag_);
    source.error.asObservable().bind(bindings_.error).disposed(bag_);
    source.items.asObservable().bind(transactions_).disposed(bag_);

    // The view model's own bag holds this subscription, so capturing a strong pointer would keep
    // the view model alive for good. compactMap skips the state before the first list.
    transactions_.asObservable()
        .compactMap()
        .subscribe([weakSelf = weak_from_this()](const std::vector<TransactionModel>& transactions) {
            if (const auto self = weakSelf.lock()) self->makeCellModels(transactions);
        })
        .disposed(bag_);

    setupSortTypes();
    // Comes after setupSortTypes, since with an empty sort list index 0 would be out of range and
    // nothing would load.
    selectSort(0);
}

void TransactionListViewModel::setupSortTypes() {
    sortTypes_.asObservable()
        .map([](const std::vector<RequestSortObject>& sorts) {
            std::vector<std::string> titles;
            for (const auto& sort : sorts) titles.push_back(sortTitle(sort.direction));
            return titles;
        })
        .bind(bindings_.sortTypes)
        .disposed(bag_);
    // The position in this list is the index the chooser shows and sends back: 0 is descending by
    // date, the starting order, and 1 is ascending.
    sortTypes_.accept({{TransactionModel::SortableField::date, ObjectListSort::SortDirectionType::desc},
                       {TransactionModel::SortableField::date, ObjectListSort::SortDirectionType::asc}});
}

// An index outside the list changes nothing: with two sorts, -1 and 2 are both dropped. Choosing
// the current sort again is not filtered out and reloads the list.
void TransactionListViewModel::selectSort(int index) {
    const auto& sorts = sortTypes_.value();
    if (index < 0 || std::size_t(index) >= sorts.size()) return;
    bindings_.selectedSortIndex.accept(index);
    // Clears only the rows on screen, so rows in the old order are not shown under the new sort.
    bindings_.transactions.accept(std::vector<TransactionCellModel>{});
    const auto& sort = sorts[std::size_t(index)];
    // The order has to be set before the fetch, which would otherwise be started with the previous
    // one.
    dp.transactionDS->sortObject =
        ObjectListSort{.property = std::string(corvel::toString(sort.field)), .direction = sort.direction};
    dp.transactionDS->commands.fetchFirstPage.accept(rx::Unit{});
}

void TransactionListViewModel::fetchNextPageIfPossible() {
    const auto& source = dp.transactionDS->bindings;
    // A next page during a first page would belong to a list that is being replaced, and during
    // another next page it would be asked for twice.
    if (source.isFetchingFirstPage.value() || source.isFetchingMorePage.value()) return;
    if (source.hasMorePages.value()) dp.transactionDS->commands.fetchNextPage.accept(rx::Unit{});
}

// Formats the whole list again on each change, not just the added page. One formatter serves all
// the rows; months are in Russian whatever the device's language, and times are in the device's
// time zone.
void TransactionListViewModel::makeCellModels(const std::vector<TransactionModel>& transactions) {
    const kits::DateFormatter dateFormatter("dd MMM yyyy, HH:mm", kits::Locale("ru_RU"), kits::TimeZone::current());
    std::vector<TransactionCellModel> rows;
    rows.reserve(transactions.size());
    for (const auto& transaction : transactions) rows.push_back(makeCellModel(transaction, dateFormatter));
    bindings_.transactions.accept(std::move(rows));
}

TransactionCellModel TransactionListViewModel::makeCellModel(const TransactionModel& transaction,
                                                             const kits::DateFormatter& dateFormatter) {
    // Label and number are joined as they are, so any space between them has to be part of the
    // localized text.
    std::string description = LocalizationService::localized("transactionList_requestNumber") + transaction.requestNumber;
    // The second line appears only when there is an order number; without one the description
    // stays a single line with no trailing break.
    if (transaction.orderNumber)
        description += "\n" + LocalizationService::localized("transactionList_orderNumber") + *transaction.orderNumber;
    // The card field is left empty for each row, and a transaction without a date gets an empty
    // date text.
    return TransactionCellModel({.id = transaction.id,
                                 .model = {.price = transactionAmountText(transaction.total),
                                           .cardPan = "",
                                           .description = std::move(description),
                                           .date = transaction.date ? dateFormatter.string(*transaction.date) : ""}});
}
