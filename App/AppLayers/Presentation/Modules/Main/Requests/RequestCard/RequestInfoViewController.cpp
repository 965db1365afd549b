/*
 * Connects the request card's view to its view model. On load the controller gives the two tables
 * their data sources, prepares the collapsible sections, then subscribes to the view model's
 * bindings and sends taps back as commands. Values flow one way, from a binding to a label, table,
 * badge or hidden flag, and the controller keeps no copy of the request. Subscriptions live in
 * bag_, and callbacks that need the controller hold it weakly. The view model has to be set before
 * the view loads.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewController.h"

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RatingStars.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/AppLayers/Presentation/UIKit/Views/CertificateView/CertificateView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "platform/core/Fatal.h"
#include "platform/kits/share/UIActivityViewController.h"
#include "platform/uikit/controls/Streams.h"

namespace {

// Each call makes a separate data source, since the product and order tables hold different rows.
// The cell is chosen by the row's own model, so one table can mix several kinds of row.
std::shared_ptr<RxTableViewDataSource> makeRequestRowsDataSource() {
    return std::make_shared<RxTableViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath, const RxCellModel& item) {
            return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
        });
}

// Wraps the rows in a single section whose identity never changes, so a new list counts as new
// content of the same section, not as another section. No rows still gives one section, an empty
// one.
std::vector<RxSectionModel> oneSection(const RequestInfoViewModelProtocol::Rows& rows) {
    std::vector<RxCellModel> items;
    items.reserve(rows.size());
    for (const auto& row : rows) items.push_back({row});
    return {RxSectionModel{.items = std::move(items), .title = "", .identity = "1"}};
}

}  // namespace

std::shared_ptr<RequestInfoViewController> RequestInfoViewController::create() {
    return std::shared_ptr<RequestInfoViewController>(new RequestInfoViewController());
}

RequestInfoViewController::RequestInfoViewController()
    : itemsTableDS_(makeRequestRowsDataSource()), orderTableDS_(makeRequestRowsDataSource()) {}

RequestInfoViewController::~RequestInfoViewController() {
    logRelease("RequestInfoViewController");
}

// Creates the view on first use and returns that same instance afterwards, so it can be called
// before or after loadView. The frame is just a starting size.
const std::shared_ptr<RequestInfoView>& RequestInfoViewController::customView() {
    if (!customView_) customView_ = RequestInfoView::create({0, 0, 320, 480});
    return customView_;
}

void RequestInfoViewController::loadView() {
    setView(customView());
}

// The order matters: the tables get their data sources before anything is bound, because a stream
// that replays its current value delivers rows during the subscription itself.
void RequestInfoViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    const auto& view = *customView();
    hideBackButtonTitle(*this);
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    view.baseView()->tvProductList()->setDataSource(itemsTableDS_);
    view.ordersView()->tvOrders()->setDataSource(orderTableDS_);
    const auto weakSelf = weakAs<RequestInfoViewController>();
    // The view owns the sections and the controller owns the view, so a strong capture of the
    // controller in these callbacks would keep all of them alive in a cycle. The section is held
    // weakly for the same reason.
    for (const auto& section : view.baseView()->containers()) {
        section->setAnimate([weakSelf] {
            if (const auto self = weakSelf.lock()) self->animateLayout();
        });
        section->setOnExpanded([weakSelf, weakSection = std::weak_ptr<ProductPropertiesContainer>(section)] {
            const auto self = weakSelf.lock();
            const auto expanded = weakSection.lock();
            if (self && expanded) self->scrollToSection(*expanded);
        });
    }
    // A missing view model stops the program here, before the dereferences below and in
    // makeDocumentRow.
    if (!viewModel_) platform::fatal("RequestInfoViewController has no view model");
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

// Streams of optional values pass through compactMap, which drops the empty ones: until a first
// value arrives the part stays as it was built, and a later empty value leaves the last one on
// screen. Streams of plain flags have no such filter and act on each value.
void RequestInfoViewController::bindViewModel(const Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto weakSelf = weakAs<RequestInfoViewController>();
    const auto& view = *customView();
    const auto& base = *view.baseView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // Turns a "show" flag into UIKit's opposite "hidden" property: true makes the target visible,
    // false hides it.
    const auto hiddenWhenFalse = [](const std::shared_ptr<uikit::UIView>& target) {
        return rx::Binder<bool>(target, [](uikit::UIView& each, bool shown) { each.setHidden(!shown); });
    };
    bindings.isShowCertificate.asObservable().bind(hiddenWhenFalse(base.certificatesContainer())).disposed(bag_);
    bindings.productItems.asObservable()
        .compactMap()
        .subscribe([weakSelf](const Rows& rows) {
            if (const auto self = weakSelf.lock())
                self->itemsTableDS_->setSections(*self->customView()->baseView()->tvProductList(), oneSection(rows));
        })
        .disposed(bag_);
    bindings.countItems.asObservable()
        .compactMap()
        .bind(rx::Binder<std::string>(base.lblCountItems(),
                                      [](uikit::UILabel& label, const std::string& text) { label.setText(text); }))
        .disposed(bag_);
    // One title serves two places, the large label in the header and the controller's own title.
    bindings.title.asObservable()
        .compactMap()
        .bind(rx::Binder<std::string>(weakSelf, [](RequestInfoViewController& controller, const std::string& title) {
            controller.customView()->lblTitleHeaderView()->setText(title);
            controller.setTitle(title);
        }))
        .disposed(bag_);
    bindings.details.asObservable()
        .compactMap()
        .bind(rx::Binder<std::vector<ProductPropertiesView::Item>>(
            base.propertiesView(),
            [](ProductPropertiesView& properties, const std::vector<ProductPropertiesView::Item>& items) {
                properties.setItems(items);
            }))
        .disposed(bag_);
    bindings.statusColor.asObservable()
        .compactMap()
        .subscribe([weakSelf](const StatusModel& status) {
            if (const auto self = weakSelf.lock()) self->showStatus(status);
        })
        .disposed(bag_);
    // Tabs depend on whether a list exists, not on its length: no value hides them, while an empty
    // list maps to true and shows them over an empty table.
    bindings.orders.asObservable()
        .map([](const std::optional<Rows>& rows) { return rows.has_value(); })
        .bind(hiddenWhenFalse(view.tabSegment()))
        .disposed(bag_);
    // Second subscription to the same stream, for the rows. When the list disappears the table
    // keeps its last rows, and the subscription above hides the tabs.
    bindings.orders.asObservable()
        .compactMap()
        .subscribe([weakSelf](const Rows& rows) {
            if (const auto self = weakSelf.lock())
                self->orderTableDS_->setSections(*self->customView()->ordersView()->tvOrders(), oneSection(rows));
        })
        .disposed(bag_);
    bindings.isShowRepeatRequest.asObservable().bind(hiddenWhenFalse(base.wrapRepeateRequestView())).disposed(bag_);
    bindings.isShowBtnRateRequest.asObservable().bind(hiddenWhenFalse(base.wrapBtnRateRequestView())).disposed(bag_);
    bindings.files.asObservable()
        .compactMap()
        .subscribe([weakSelf](const std::vector<File>& files) {
            if (const auto self = weakSelf.lock()) self->showDocuments(files);
        })
        .disposed(bag_);
    bindings.isShowButtonHistoryOrder.asObservable().bind(hiddenWhenFalse(view.btnOrderHistory())).disposed(bag_);
    // Ratings start at 1. A value of 0 hides the block, since 0 < 1, and a value of 4 shows it;
    // the stars are updated in both cases.
    bindings.rating.asObservable()
        .compactMap()
        .subscribe([weakSelf](std::int64_t rating) {
            const auto self = weakSelf.lock();
            if (!self) return;
            self->customView()->baseView()->wrapRateRequestView()->setHidden(rating < 1);
            self->showRating(rating);
        })
        .disposed(bag_);
    bindings.openDocument.asObservable()
        .subscribe([weakSelf](const kits::URL& url) {
            if (const auto self = weakSelf.lock()) self->shareDocument(url);
        })
        .disposed(bag_);
}

// The direction back: taps go straight into the view model's commands without passing through
// controller code. The tabs are the exception, as their selected index goes to the page area and
// stays inside the view.
void RequestInfoViewController::bindCommands(const Commands& commands) {
    const auto& view = *customView();
    view.tabSegment()->selectedIndexRelay().asObservable().bind(view.contentSegment()->input.select).disposed(bag_);
    uikit::tap(view.baseView()->btnRateRequest()).bind(commands.rateRequest).disposed(bag_);
    uikit::tap(view.baseView()->btnRepeatRequest()).bind(commands.repeatRequest).disposed(bag_);
    uikit::tap(view.btnOrderHistory()->btnAction()).bind(commands.history).disposed(bag_);
}

// Builds a new stack for each list and puts it in place of the former content, so rows never have
// to be matched with files. Whether the container is visible is decided separately, by
// isShowCertificate.
void RequestInfoViewController::showDocuments(const std::vector<File>& files) {
    const auto stack = uikit::UIStackView::create();
    stack->setAxis(uikit::UILayoutAxis::vertical);
    stack->setDistribution(uikit::UIStackView::Distribution::fill);
    stack->setAlignment(uikit::UIStackView::Alignment::fill);
    stack->setSpacing(10);
    for (const auto& file : files) stack->addArrangedSubview(makeDocumentRow(file));
    customView()->baseView()->certificatesContainer()->setContentView(
        wrapped(*stack, uikit::UIEdgeInsets{.top = 17, .left = 20, .bottom = 10, .right = 20}));
}

std::shared_ptr<CertificateView> RequestInfoViewController::makeDocumentRow(const File& file) {
    const auto row = CertificateView::create();
    row->setTitle(file.title);
    // The id is copied into the closure because `file` is a reference that may be gone when the
    // tap comes. What the command receives is this id, not the tap.
    row->download()
        .map([id = file.id](const rx::Unit&) { return id; })
        .bind(viewModel_->commands().downloadDocument)
        .disposed(bag_);
    return row;
}

// Offers the document through the system share sheet. It runs once for each URL the stream emits,
// so opening the same document again presents the sheet again.
void RequestInfoViewController::shareDocument(const kits::URL& url) {
    present(kits::UIActivityViewController::create({url}), true);
}

void RequestInfoViewController::showStatus(const StatusModel& status) {
    const auto& badge = customView()->statusView();
    badge->setTitle(status.title);
    badge->setStyle(status.style);
}

// Inside the class this method hides the free function of the same name; the leading :: in the
// call reaches the free one, and without it the name would resolve to this member.
void RequestInfoViewController::showRating(std::int64_t rating) {
    ::showRating(*customView()->baseView()->rateRequestView(), double(rating));
}

// Expects the constraints to have changed already: laying out inside the animation block is what
// makes the frames move over 0.3 seconds instead of jumping.
void RequestInfoViewController::animateLayout() {
    const auto weakView = std::weak_ptr<RequestInfoView>(customView());
    uikit::UIView::animate(0.3, [weakView] {
        if (const auto view = weakView.lock()) view->layoutIfNeeded();
    });
}

// Takes the section's bounds in the scroll view's coordinates, since the section may be nested at
// any depth. UIKit scrolls just far enough to show that rectangle and stays put if it is already
// visible.
void RequestInfoViewController::scrollToSection(const ProductPropertiesContainer& section) {
    const auto& scrollView = customView()->baseView()->scrollView();
    // Without this the section would still have its closed height, and the rectangle would leave
    // out the content that has just opened.
    scrollView->layoutIfNeeded();
    scrollView->scrollRectToVisible(section.convert(section.bounds(), scrollView.get()), true);
}
