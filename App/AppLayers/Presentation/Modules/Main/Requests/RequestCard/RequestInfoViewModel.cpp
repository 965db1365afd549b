/*
 * Turns a request into the texts, rows and flags of its screen and carries out the user's actions
 * on it. A request from the module input lands in requestModel_, whose changes run apply(); that
 * method publishes rows, details and button flags, and passes documents and history through files_
 * and historyOrders_ to further bindings. A reload calls apply() directly with the fetched
 * request. Network calls raise networkActivity first, and their success or fail() lowers it. Their
 * callbacks hold weak references, so a pending call does not keep the view model alive.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewModel.h"

#include <algorithm>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/FileServices/FileService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Common/RequestStatusTitle.h"
#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Common/Extensions/PluralForm.h"
#include "App/Common/Extensions/Price.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "App/Common/Extensions/UIColorHex.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/kits/locale/DateFormatter.h"
#include "platform/rx/Binder.h"
#include "platform/rx/Observable.h"

using corvel::OrderItemStatus;
using corvel::OrderModel;
using corvel::OrderStatus;
using corvel::RequestModel;
using ItemModel = RequestInfoItemView::Model;

namespace {

std::string localizedText(std::string_view key) {
    return LocalizationService::localized(key);
}

// The locale is fixed, so month names are Russian whatever the device language, while the hours
// follow the current time zone.
kits::DateFormatter russianDates(std::string pattern) {
    return kits::DateFormatter(std::move(pattern), kits::Locale("ru_RU"), kits::TimeZone::current());
}

// A quantity of 3 with the short title "kg" gives "3 kg"; without a unit it is just "3", with no
// trailing space.
std::string quantityText(const corvel::Decimal& quantity, const std::optional<corvel::MeasureUnit>& unit) {
    return quantity.toString() + (unit ? " " + unit->shortTitle : std::string());
}

// Reuses the attributed price formatting and keeps only its plain characters, so the colour passed
// in has no effect on the result.
std::string priceText(std::int64_t kopecks, const std::optional<corvel::MeasureUnit>& unit) {
    return attributedPrice(kopecks, unit ? std::optional<std::string>(unit->shortTitle) : std::nullopt, true, false,
                           UIConfig::shared().colors.grayscale.black_231F20)
        .string();
}

// An item without a status yields no shipping state, even when it has a date. An item with a
// status but no date still yields one, with empty text.
std::optional<RequestInfoItemView::ShippStatus> shippingState(const corvel::OrderItem& item,
                                                              const kits::DateFormatter& dates) {
    std::string text;
    if (item.shippingDate) {
        const bool shipped = item.status == OrderItemStatus::shipped;
        const std::string title = localizedText(shipped ? "orderItem_shipped_title" : "orderItem_shipping_title");
        const std::string date = dates.string(*item.shippingDate);
        // A translation may hold a "%@" marker where the date belongs; one without it gets the
        // date appended after a space.
        text = title.find("%@") != std::string::npos ? replacingPlaceholders(title, date) : title + " " + date;
    }
    if (!item.status) return std::nullopt;
    using Kind = RequestInfoItemView::ShippStatus::Kind;
    // Any status other than shipped counts as still shipping.
    return RequestInfoItemView::ShippStatus{
        .kind = *item.status == OrderItemStatus::shipped ? Kind::shipped : Kind::shipping, .text = text};
}

RequestInfoItemView::OrderStatus paymentState(OrderStatus status) {
    using Kind = RequestInfoItemView::OrderStatus::Kind;
    switch (status) {
        case OrderStatus::payed: return {Kind::payed, localizedText("requestStatus_payed_title")};
        case OrderStatus::waitingForPayment:
            return {Kind::waitingForPayment, localizedText("requestStatus_waitingForPayment_title")};
        case OrderStatus::processing:
            return {Kind::processing, localizedText("requestStatus_paymentStatusProcessing_title")};
        case OrderStatus::expired: return {Kind::expired, localizedText("orderItem_expired_title")};
    }
    // Reached only for a value outside the enumerators above; it falls back to the processing look
    // with an empty title.
    return {Kind::processing, {}};
}

}  // namespace

std::shared_ptr<RequestInfoViewModel> RequestInfoViewModel::create(Dependencies dependencies) {
    // The constructor is protected, which rules out make_shared, so the object is allocated here.
    // Binding waits until the shared pointer exists, because weak_from_this() inside the
    // constructor would give an empty pointer and the callbacks would do nothing.
    std::shared_ptr<RequestInfoViewModel> viewModel(new RequestInfoViewModel(std::move(dependencies)));
    viewModel->bindModuleInput();
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

RequestInfoViewModel::~RequestInfoViewModel() {
    // Members outlive the destructor's body, so the relay can still deliver this last signal to
    // its subscribers.
    moduleOutput_.deInit.accept(rx::Unit{});
    logRelease("RequestInfoViewModel");
}

void RequestInfoViewModel::bindModuleInput() {
    moduleInput_.requestModel.asObservable().bind(requestModel_).disposed(bag_);
    moduleInput_.updateModel.asObservable()
        .subscribe([weakSelf = weak_from_this()](const rx::Unit&) {
            const auto self = weakSelf.lock();
            if (!self) return;
            // Only the id is taken from the stored request; an update asked for before any request
            // has arrived is ignored.
            if (const auto& request = self->requestModel_.value()) self->reloadRequest(request->id);
        })
        .disposed(bag_);
}

void RequestInfoViewModel::bindCommands() {
    // The tap takes the request held at that moment, and compactMap drops it while there is none,
    // so the output never carries an empty id for a missing request.
    commands_.rateRequest.asObservable()
        .withLatestFrom(requestModel_.asObservable())
        .compactMap()
        .map([](const RequestModel& request) { return request.id; })
        .bind(moduleOutput_.rateRequest)
        .disposed(bag_);
    commands_.repeatRequest.asObservable()
        .subscribe([weakSelf = weak_from_this()](const rx::Unit&) {
            if (const auto self = weakSelf.lock()) self->repeatRequest();
        })
        .disposed(bag_);
    commands_.downloadDocument.asObservable()
        .subscribe([weakSelf = weak_from_this()](const std::string& id) {
            if (const auto self = weakSelf.lock()) self->downloadDocument(id);
        })
        .disposed(bag_);
    commands_.history.asObservable()
        .withLatestFrom(historyOrders_.asObservable())
        .compactMap()
        .bind(moduleOutput_.history)
        .disposed(bag_);
}

void RequestInfoViewModel::setupBindings() {
    // The relay replays its current value on subscription; the initial empty one is filtered out,
    // so apply() first runs with a real request.
    requestModel_.asObservable()
        .compactMap()
        .bind(rx::Binder<RequestModel>(
            weak_from_this(), [](RequestInfoViewModel& self, const RequestModel& request) { self.apply(request); }))
        .disposed(bag_);
    files_.asObservable().bind(bindings_.files).disposed(bag_);
    // The list itself is forwarded even while unset, but the flag waits for a real list. An empty
    // list then turns it off, which hides the documents again if a newer request has none.
    files_.asObservable()
        .compactMap()
        .map([](const std::vector<File>& files) { return !files.empty(); })
        .bind(bindings_.isShowCertificate)
        .disposed(bag_);
    historyOrders_.asObservable()
        .compactMap()
        .map([](const std::vector<corvel::HistoryOrder>& history) { return !history.empty(); })
        .bind(bindings_.isShowButtonHistoryOrder)
        .disposed(bag_);
}

void RequestInfoViewModel::apply(const RequestModel& request) {
    // A request without an order list leaves the rows, documents and history published earlier as
    // they were; an empty list replaces them with empty ones.
    if (request.orders) {
        Rows rows;
        for (std::size_t i = 0; i < request.orders->size(); ++i) {
            // Orders are numbered from 1 and their rows join one flat list: orders with 2 and 3
            // lines give five rows, the first two under number "1" and the other three under "2".
            auto orderRows = makeOrderCells((*request.orders)[i], std::to_string(i + 1));
            rows.insert(rows.end(), orderRows.begin(), orderRows.end());
        }
        // All orders share one set of row buttons, so the rebuild is closed once, after the last
        // order's rows have been made. Closing it inside the loop would end it before the later
        // orders had asked for theirs.
        orderRowButtons_.endRebuild();
        bindings_.orders.accept(std::move(rows));
        makeHistory(*request.orders);
    }
    const bool completed = request.status == corvel::RequestStatus::completed;
    bindings_.isShowRepeatRequest.accept(completed);
    // An existing rating rules out rating again, whatever the status. Without one, the button
    // appears only for a completed request.
    if (request.rating) {
        bindings_.rating.accept(request.rating);
        bindings_.isShowBtnRateRequest.accept(false);
    } else {
        bindings_.isShowBtnRateRequest.accept(completed);
    }
    updateCountItems(request.items.size());
    bindings_.productItems.accept(makeProductItems(request.items, request.total));
    bindings_.title.accept(localizedText("requestInfo_title") + " №" + request.number.value_or(""));
    // The badge needs the status and both colours; if one is missing, nothing is sent and the
    // binding keeps its previous value.
    if (request.status && request.statusBackgroundColor && request.statusTextColor)
        bindings_.statusColor.accept(
            StatusModel{.title = requestStatusTitle(*request.status),
                        .style = StatusView::Style::custom(colorFromHex(*request.statusTextColor),
                                                           colorFromHex(*request.statusBackgroundColor))});
    makeDetails(request);
}

void RequestInfoViewModel::updateCountItems(std::size_t count) {
    // Counts list entries, not quantities: two products ordered five times each count as 2. The
    // localized text holds the plural forms, from which pluralForm takes the one for this number.
    const auto forms = localizedText("cart_main_product_items_title");
    bindings_.countItems.accept(std::to_string(count) + " " + pluralForm(forms, std::int64_t(count)));
}

void RequestInfoViewModel::makeDetails(const RequestModel& request) {
    std::vector<ProductPropertiesView::Item> rows;
    if (request.number) rows.push_back({localizedText("requestDetails_numberRequest"), "№" + *request.number});
    rows.push_back({localizedText("requestDetails_createdDate"),
                    russianDates("dd MMMM yyyy, HH:mm").string(request.date)});
    // This text stays when the request has no contract, the contracts are not loaded or none
    // matches, so the contract row is always present. The region row below is instead left out
    // when no region matches.
    std::string contract = localizedText("products_list_no_contract");
    if (request.contractId)
        if (const auto& contracts = dp.accountService->contractsRelay.value())
            for (const auto& candidate : *contracts)
                if (candidate.id == *request.contractId) {
                    contract = candidate.title;
                    break;
                }
    rows.push_back({localizedText("requestDetails_contract"), contract});
    for (const auto& region : dp.globalSettings->regions())
        if (region.id == request.regionId) {
            rows.push_back({localizedText("requestDetails_region"), region.title});
            break;
        }
    if (request.agent) rows.push_back({localizedText("requestDetails_agent"), *request.agent});
    if (request.deliveryAddress) rows.push_back({localizedText("requestDetails_delivery"), *request.deliveryAddress});
    if (request.deliveryComment) rows.push_back({localizedText("requestDetails_comment"), *request.deliveryComment});
    bindings_.details.accept(std::move(rows));
}

// Gathers the files of every order into one list, in order sequence. The list is published even
// when empty, so that the documents flag is recalculated.
void RequestInfoViewModel::makeHistory(const std::vector<OrderModel>& orders) {
    std::vector<File> files;
    for (const auto& order : orders)
        if (order.files)
            for (const auto& file : *order.files) files.push_back({.id = file.value, .title = file.title});
    historyOrders_.accept(corvel::HistoryOrder::fromOrders(orders));
    files_.accept(std::move(files));
}

RequestInfoViewModel::Rows RequestInfoViewModel::makeProductItems(const std::vector<corvel::RequestItemModel>& items,
                                                                  const std::optional<std::int64_t>& total) const {
    Rows rows;
    rows.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) rows.push_back(makeProductItem(i, items, total));
    return rows;
}

std::shared_ptr<const RequestInfoCell> RequestInfoViewModel::makeProductItem(
    std::size_t index, const std::vector<corvel::RequestItemModel>& items,
    const std::optional<std::int64_t>& total) const {
    const auto& item = items[index];
    // The total goes under the last product, and only if there is one. With three products and a
    // total, rows 0 and 1 get separators and row 2 gets the total instead; without a total all
    // three get separators. A single product never gets one.
    const bool carriesTotal = index + 1 == items.size() && total;
    ItemModel model{.description = item.product.title,
                    .countProducts = quantityText(item.quantity, item.product.measureUnit),
                    .isShowSeparate = !carriesTotal && items.size() >= 2};
    if (item.product.price) model.price = priceText(*item.product.price, item.product.measureUnit);
    if (carriesTotal)
        model.modelBottomInfo = RequestInfoItemBottomView::Model{.totalPrice = formattedPrice(*total, kRoubleSuffix),
                                                                 .additionalInfo = std::nullopt,
                                                                 .isShowQuestionButton = false,
                                                                 .isShowPayButton = false};
    return std::make_shared<const RequestInfoCell>(
        RequestInfoCell::Model{.id = item.product.id, .model = std::move(model), .output = {}});
}

RequestInfoViewModel::Rows RequestInfoViewModel::makeOrderCells(const OrderModel& order, const std::string& number) {
    // One formatter serves all lines of the order, for both shipping and payment dates.
    const auto dates = russianDates("dd MMMM yyyy");
    Rows rows;
    rows.reserve(order.items.size());
    for (std::size_t i = 0; i < order.items.size(); ++i) rows.push_back(makeOrderItemModel(i, order, number, dates));
    return rows;
}

std::shared_ptr<const RequestInfoCell> RequestInfoViewModel::makeOrderItemModel(std::size_t index,
                                                                                const OrderModel& order,
                                                                                const std::string& number,
                                                                                const kits::DateFormatter& dates) {
    const auto& item = order.items[index];
    // The order's number and payment state go on its first line, the sum and buttons on its last.
    // An order with a single line is both and carries everything.
    const bool first = index == 0;
    const bool last = index + 1 == order.items.size();
    ItemModel model{.description = item.product,
                    .countProducts = quantityText(item.quantity.value_or(corvel::Decimal()), item.measureUnit),
                    .isShowSeparate = !last};
    if (first) {
        model.number = order.number;
        model.itemNumber = number;
        model.stateOrder = paymentState(order.status);
    }
    model.shippStatus = shippingState(item, dates);
    // A missing price becomes an empty string here, while a product row leaves the field unset.
    model.price = item.price ? priceText(*item.price, item.measureUnit) : std::string();
    if (last) {
        RequestInfoItemBottomView::Model bottom{
            .totalPrice = order.toPay ? formattedPrice(*order.toPay, kRoubleSuffix) : std::string(),
            .additionalInfo = std::string(),
            .isShowQuestionButton = true,
            .isShowPayButton = false};
        const bool waiting = order.status == OrderStatus::waitingForPayment;
        if (waiting && order.paymentDate)
            bottom.additionalInfo = localizedText("orderItem_payDate_title") + " " + dates.string(*order.paymentDate);
        const auto& stored = requestModel_.value();
        // Payment is offered only when the order awaits it, has a sum to pay and the stored
        // request has no contract. The sum is tested through its text, which is empty exactly when
        // toPay was absent, provided the formatter returns text for every sum.
        bottom.isShowPayButton = waiting && !bottom.totalPrice.empty() && !(stored && stored->contractId);
        model.modelBottomInfo = bottom;
    }
    // An order's id with the line's position: the same product may stand in two orders.
    const std::string id = order.id + "_" + std::to_string(index);
    return std::make_shared<const RequestInfoCell>(
        RequestInfoCell::Model{.id = id, .model = std::move(model), .output = orderRowButtons_(id, order.id)});
}

// The order id is read from its relay at the moment of the tap, so a row whose order changed
// reports the current one. The subscriptions go into the bag passed in rather than bag_, and so
// can end separately from the view model.
void RequestInfoViewModel::bindOrderRow(const RequestInfoItemView::Output& output,
                                        const rx::BehaviorRelay<std::string>& orderId, rx::DisposeBag& bag) const {
    output.tapQuestion.asObservable().withLatestFrom(orderId.asObservable()).bind(moduleOutput_.createQuestion).disposed(bag);
    output.tapPayment.asObservable().withLatestFrom(orderId.asObservable()).bind(moduleOutput_.payOrder).disposed(bag);
}

void RequestInfoViewModel::reloadRequest(const std::string& id) {
    bindings_.networkActivity.accept(true);
    dp.requestService->getRequest(id)
        .subscribe(
            [weakSelf = weak_from_this()](const RequestModel& request) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->apply(request);
                self->bindings_.networkActivity.accept(false);
            },
            [weakSelf = weak_from_this()](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->fail(error);
            })
        .disposed(bag_);
}

void RequestInfoViewModel::repeatRequest() {
    const auto& request = requestModel_.value();
    // With no request there is nothing to repeat, and leaving before the indicator is raised means
    // it cannot get stuck.
    if (!request) return;
    bindings_.networkActivity.accept(true);
    dp.requestService->repeatRequest(request->id)
        .subscribe(
            [weakSelf = weak_from_this()] {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                // The cart is fetched only after the repeat has succeeded, and the flow opens it
                // only after that fetch succeeds.
                self->fetchCart();
            },
            [weakSelf = weak_from_this()](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->fail(error);
            })
        .disposed(bag_);
}

void RequestInfoViewModel::fetchCart() {
    // Raised again because repeatRequest() has just lowered it; the fetch is a separate call with
    // its own success and failure.
    bindings_.networkActivity.accept(true);
    dp.cartService->getCart()
        .subscribe(
            [weakSelf = weak_from_this()] {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->moduleOutput_.openCart.accept(rx::Unit{});
            },
            [weakSelf = weak_from_this()](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->fail(error);
            })
        .disposed(bag_);
}

void RequestInfoViewModel::downloadDocument(const std::string& id) {
    const auto& files = files_.value();
    if (!files) return;
    // Only documents of the published list can be downloaded; an unknown id is ignored without
    // showing activity. If two files share an id, the first one's title is used.
    const auto file = std::find_if(files->begin(), files->end(), [&](const File& each) { return each.id == id; });
    if (file == files->end()) return;
    bindings_.networkActivity.accept(true);
    dp.fileService->downloadFile(file->id, file->title)
        .subscribe(
            [weakSelf = weak_from_this()](const FileModel& model) {
                if (const auto self = weakSelf.lock()) self->openDownloadedFile(model);
            },
            [weakSelf = weak_from_this()](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->fail(error);
            })
        .disposed(bag_);
}

void RequestInfoViewModel::openDownloadedFile(const FileModel& file) {
    // Lowered before the path is checked, so a record without a file also ends the activity,
    // though it opens nothing.
    bindings_.networkActivity.accept(false);
    if (!file.fileUrl) return;
    // The record holds an absolute path, kept as it is: document names need not be address text.
    bindings_.openDocument.accept(kits::URL{.scheme = "file", .path = *file.fileUrl, .hasAuthority = true});
}

// The common end of every failed network call: the indicator goes off before the error is
// published, so it is already down when the error's subscribers react.
void RequestInfoViewModel::fail(const rx::Error& error) {
    bindings_.networkActivity.accept(false);
    bindings_.error.accept(error);
}
