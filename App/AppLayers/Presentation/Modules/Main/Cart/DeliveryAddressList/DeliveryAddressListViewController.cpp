/*
 * Shows the offices as table rows and map placemarks and passes a tap on either to the view model
 * as a position. The view model answers through its bindings: cards go to the table, points to the
 * map, a card model to the info panel and a single point to the camera. setViewModel has to run
 * before the view loads, because viewDidLoad makes the bindings. The methods share the one view
 * that customView() builds on first use, and the subscriptions sit in bag_, which goes with the
 * controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListViewController.h"

#include <functional>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Resources/R.h"
#include "platform/core/Fatal.h"
#include "platform/kits/map/YMKMap.h"
#include "platform/kits/map/YMKMapObjectCollection.h"
#include "platform/kits/map/YMKMapWindow.h"
#include "platform/rx/Observable.h"

using Cards = std::vector<std::shared_ptr<const SelectionAddressCardCell>>;

namespace {

// Passes the row the user taps on.
class OfficeRowSelection final : public uikit::UITableViewDelegate {
public:
    explicit OfficeRowSelection(std::function<void(int)> selected) : selected_(std::move(selected)) {}
    void didSelectRow(uikit::UITableView&, uikit::IndexPath indexPath) override { selected_(indexPath.row); }

private:
    std::function<void(int)> selected_;
};

// Stops the program when the view has no map window, so callers can use the reference unchecked.
// They fetch it afresh in each method instead of keeping it.
kits::YMKMap& officeMap(const kits::YMKMapView& mapView) {
    const auto& window = mapView.mapWindow();
    if (!window) platform::fatal("YMKMapView has no map window");
    return *window->map();
}

}  // namespace

// The constructor is protected, so make_shared can't call it and new is used here, inside the
// class. The controller has to be shared because the bindings take shared and weak pointers to it.
std::shared_ptr<DeliveryAddressListViewController> DeliveryAddressListViewController::create() {
    return std::shared_ptr<DeliveryAddressListViewController>(new DeliveryAddressListViewController());
}

DeliveryAddressListViewController::DeliveryAddressListViewController()
    : rxDataSource_(std::make_shared<RxTableViewDataSource>(
          RxDataSource::fadeAnimation(),
          [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath, const RxCellModel& item) {
              return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
          })) {
    setHidesBottomBarWhenPushed(true);
}

DeliveryAddressListViewController::~DeliveryAddressListViewController() {
    logRelease("DeliveryAddressListViewController");
}

const std::shared_ptr<DeliveryAddressListView>& DeliveryAddressListViewController::customView() {
    if (!customView_) customView_ = DeliveryAddressListView::create();
    return customView_;
}

void DeliveryAddressListViewController::loadView() { setView(customView()); }

void DeliveryAddressListViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("DeliveryAddressListViewController has no view model");
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands().selectAddress);
    officeMap(*customView()->mapView()).setRotateGesturesEnabled(false);
}

void DeliveryAddressListViewController::bindViewModel(const DeliveryAddressListViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto weakSelf = weakAs<DeliveryAddressListViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    const auto table = view.tvAddressList();
    // Attached before addressItems is bound: that relay replays its current value on subscribing,
    // so cards that have already arrived reach the table at once.
    table->setDataSource(rxDataSource_);
    bindings.addressItems.asObservable()
        .compactMap()
        .bind(rx::Binder<Cards>(table, [dataSource = rxDataSource_](uikit::UITableView& tableView, const Cards& cards) {
            std::vector<RxCellModel> items;
            items.reserve(cards.size());
            for (const auto& card : cards) items.push_back(RxCellModel{card});
            dataSource->setSections(tableView, {RxSectionModel{.items = std::move(items), .title = "", .identity = "1"}});
        }))
        .disposed(bag_);
    bindings.mapAddressInfo.asObservable()
        .compactMap()
        .bind(rx::Binder<AddressCardView::Model>(
            weakSelf, [](DeliveryAddressListViewController& controller, const AddressCardView::Model& model) {
                controller.showAddressInfo(model);
            }))
        .disposed(bag_);
    bindings.points.asObservable()
        .compactMap()
        .bind(rx::Binder<std::vector<MapObject>>(
            weakSelf, [](DeliveryAddressListViewController& controller, const std::vector<MapObject>& points) {
                controller.addPlacemarks(points);
            }))
        .disposed(bag_);
    // This binding has to follow the one for points. If the offices arrived before the view
    // loaded, both relays replay here: addPlacemarks first flies to the first office with
    // coordinates, then this moves on to the chosen one. In the opposite order the camera would
    // end on the first office.
    bindings.moveToPoint.asObservable()
        .compactMap()
        .subscribe([weakSelf](const DeliveryAddressListViewModelProtocol::MapPoint& point) {
            if (const auto controller = weakSelf.lock())
                controller->moveCamera(kits::YMKPoint::pointWithLatitude(point.latitude, point.longitude));
        })
        .disposed(bag_);
}

void DeliveryAddressListViewController::bindCommands(const rx::PublishRelay<int>& selectAddress) {
    // The closure holds the relay and not the controller, which owns rowSelection_, so the two
    // don't keep each other alive.
    rowSelection_ = std::make_shared<OfficeRowSelection>([selectAddress](int row) { selectAddress.accept(row); });
    customView()->tvAddressList()->setDelegate(rowSelection_);
    const auto& view = *customView();
    view.tabSegment()->selectedIndexRelay().asObservable().bind(view.contentSegment()->input.select).disposed(bag_);
}

void DeliveryAddressListViewController::addPlacemarks(const std::vector<MapObject>& points) {
    auto& map = officeMap(*customView()->mapView());
    map.setRotateGesturesEnabled(false);
    map.setZoomGesturesEnabled(true);
    const auto icon = R::image::icn_placemarker().image();
    if (!icon) platform::fatal("The image asset icn_placemarker is missing");
    const std::shared_ptr<kits::YMKMapObjectTapListener> listener = sharedAs<DeliveryAddressListViewController>();
    std::optional<kits::YMKPoint> first;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& mapPoint = points[i].mapPoint;
        if (!mapPoint) continue;
        const auto point = kits::YMKPoint::pointWithLatitude(mapPoint->latitude, mapPoint->longitude);
        const auto placemark = map.mapObjects().addPlacemark(point, *icon);
        // The index counts skipped offices too, so it matches the table row: with entries 0 and 2
        // on the map and 1 without a point, the placemarks carry 0 and 2. The cast to int matters,
        // since onMapObjectTap reads the value back with any_cast<int>, which gives null for
        // another type such as size_t.
        placemark->setUserData(int(i));
        placemark->addTapListener(listener);
        if (!first) first = point;
    }
    // With no coordinates at all the camera stays where it is.
    if (first) moveCamera(*first);
}

void DeliveryAddressListViewController::moveCamera(const kits::YMKPoint& point) {
    auto& map = officeMap(*customView()->mapView());
    map.setRotateGesturesEnabled(false);
    map.setZoomGesturesEnabled(true);
    // Azimuth and tilt are 0, so the map is seen from straight above with north up. The null
    // callback means that nothing waits for the flight to end.
    map.move(kits::YMKCameraPosition::cameraPositionWithTarget(point, officeZoom, 0, 0),
             kits::YMKAnimation::animationWithType(kits::YMKAnimation::Type::smooth, cameraFlight), nullptr);
}

bool DeliveryAddressListViewController::onMapObjectTap(kits::YMKMapObject& mapObject, const kits::YMKPoint&) {
    // The pointer form of any_cast returns null instead of throwing when the user data is empty or
    // not an int. The tap then counts as unhandled.
    const auto* position = std::any_cast<int>(&mapObject.userData());
    if (!position || !viewModel_) return false;
    viewModel_->commands().selectAddress.accept(*position);
    return true;
}

void DeliveryAddressListViewController::showAddressInfo(const AddressCardView::Model& model) {
    const auto& view = *customView();
    view.addressCard()->setModel(model);
    // The layout pass runs inside the animation block, so a change of layout caused by the panel
    // appearing is animated with it.
    uikit::UIView::animate(panelFadeDuration, [&view] {
        view.bottomInfo()->setHidden(false);
        view.mapContainer()->layoutIfNeeded();
    });
}
