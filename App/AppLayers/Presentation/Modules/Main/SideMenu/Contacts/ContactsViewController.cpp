/*
 * Connects the contacts view to its view model in both directions and runs the map. Once the view
 * has loaded, the model's relays feed the picker, the table, the card and the placemarks, while
 * picks and taps go back as commands. A placemark carries its office id, which returns through
 * onMapObjectTap and leads the model to publish the card to show. The subscriptions live in bag_
 * and end with the controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewController.h"

#include <algorithm>
#include <any>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Resources/R.h"
#include "platform/core/Fatal.h"
#include "platform/kits/map/YMKMap.h"
#include "platform/kits/map/YMKMapWindow.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"

using OfficeMapVO = ContactsViewModelProtocol::OfficeMapVO;

std::shared_ptr<ContactsViewController> ContactsViewController::create() {
    return std::shared_ptr<ContactsViewController>(new ContactsViewController());
}

ContactsViewController::~ContactsViewController() {
    logRelease("ContactsViewController");
}

// Whoever asks first creates the view, and loadView installs that same object, so it can be used
// before the screen loads. The frame is just a starting size.
const std::shared_ptr<ContactsView>& ContactsViewController::customView() {
    if (!customView_) customView_ = ContactsView::create({0, 0, 320, 480});
    return customView_;
}

void ContactsViewController::loadView() {
    setView(customView());
}

void ContactsViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("ContactsViewController has no view model");
    setupUI();
    // Bindings come before commands, so the view already shows the model's current values when its
    // own events start to flow back.
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
    const auto& map = customView()->mapView()->mapWindow()->map();
    map->setRotateGesturesEnabled(false);
    map->setZoomGesturesEnabled(true);
}

void ContactsViewController::setupUI() {
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
}

void ContactsViewController::bindViewModel(const ContactsViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    // compactMap drops the empty initial value, so the picker gets nothing until a list of cities
    // exists.
    bindings.cities.asObservable().compactMap().bind(view.piCity()->input().items).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    rxDataSource_ = std::make_shared<RxTableViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath, const RxCellModel& item) {
            return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
        });
    // The table source works with sections, so the whole list of rows is wrapped into one.
    uikit::bindItems(bindings.contacts.asObservable().compactMap().map([](const auto& rows) {
        return std::vector{RxSectionModel::makeSingleSection(rows)};
    }),
                     view.tvListContacts(), rxDataSource_)
        .disposed(bag_);
    // Bound after the cities, so that a stored index reaches the picker when its items are already
    // there.
    bindings.currentCity.asObservable().compactMap().bind(view.piCity()->input().selectedIndex).disposed(bag_);
    // The subscriptions below sit in bag_, which the controller owns; capturing it strongly would
    // form a cycle and keep the screen alive for good.
    const auto weak = weakAs<ContactsViewController>();
    bindings.currentCityInfo.asObservable()
        .compactMap()
        .subscribe([weak](const ContactView::Model& model) {
            if (const auto controller = weak.lock()) controller->showContactCard(model);
        })
        .disposed(bag_);
    // The card of an office without a phone has nothing to call.
    bindings.currentPhone.asObservable()
        .map([](const std::optional<std::string>& phone) { return !phone || phone->empty(); })
        .bind(uikit::hiddenBinding(view.contactView()->btnCall()))
        .disposed(bag_);
    // The relay holds the latest points, so a city chosen before this subscription still gets its
    // placemarks.
    bindings.points.asObservable()
        .compactMap()
        .subscribe([weak](const std::vector<OfficeMapVO>& points) {
            if (const auto controller = weak.lock()) controller->addPlacemarks(points);
        })
        .disposed(bag_);
}

void ContactsViewController::bindCommands(const ContactsViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    view.piCity()->output().index.asObservable().bind(commands.selectedCity).disposed(bag_);
    // Switching tabs is settled inside the view, and the view model never hears of it.
    view.tabSegment()->selectedIndexRelay().asObservable().bind(view.contentSegment()->input.select).disposed(bag_);
    const std::weak_ptr<ContactsViewModelProtocol> weakModel = viewModel_;
    // The number is read at the moment of the tap, so the call goes to the office tapped last.
    // Without a number, compactMap drops the tap and no command is sent.
    uikit::tap(view.contactView()->btnCall())
        .compactMap([weakModel](rx::Unit) -> std::optional<std::string> {
            const auto viewModel = weakModel.lock();
            return viewModel ? viewModel->bindings().currentPhone.value() : std::nullopt;
        })
        .bind(commands.callNumber)
        .disposed(bag_);
}

// The model is set outside the animation, so just the card's appearance is animated. When the card
// is already open, a tap on another placemark simply replaces its content.
void ContactsViewController::showContactCard(const ContactView::Model& model) {
    const auto& view = customView();
    view->contactView()->setModel(model);
    const std::weak_ptr<ContactsView> weak = view;
    uikit::UIView::animate(0.3, [weak] {
        const auto shown = weak.lock();
        if (!shown) return;
        shown->bottomInfo()->setHidden(false);
        // Laying out inside the block makes the map's shrinking part of the animation; otherwise
        // it would jump at the next layout pass.
        shown->mapContainer()->layoutIfNeeded();
    });
}

void ContactsViewController::addPlacemarks(const std::vector<OfficeMapVO>& points) {
    const auto& mapWindow = customView()->mapView()->mapWindow();
    if (!mapWindow) platform::fatal("ContactsViewController has no map window");
    auto& map = *mapWindow->map();
    // Clearing comes before the check for an empty list, so a city without mapped offices doesn't
    // keep the previous city's placemarks.
    map.mapObjects().clear();
    if (points.empty()) return;
    const auto image = R::image::icn_placemarker().image();
    if (!image) platform::fatal("The image asset icn_placemarker is missing");

    // The box starts from a real point, since starting from zero would stretch it to latitude and
    // longitude 0.
    kits::YMKPoint southWest = points.front().point;
    kits::YMKPoint northEast = points.front().point;
    const auto listener = sharedAs<ContactsViewController>();
    for (const auto& office : points) {
        const auto placemark = map.mapObjects().addPlacemark(office.point, *image);
        // One listener serves all the placemarks, so the id stored here is what tells them apart
        // in onMapObjectTap. It must stay a std::string, the type read back there.
        placemark->setUserData(office.id);
        placemark->addTapListener(listener);
        // The corners needn't be offices themselves: points (55.7, 37.6) and (55.9, 37.4) give
        // south-west (55.7, 37.4) and north-east (55.9, 37.6).
        southWest = {std::min(southWest.latitude, office.point.latitude), std::min(southWest.longitude, office.point.longitude)};
        northEast = {std::max(northEast.latitude, office.point.latitude), std::max(northEast.longitude, office.point.longitude)};
    }
    const auto fitting = map.cameraPosition(kits::YMKBoundingBox::boundingBoxWithSouthWest(southWest, northEast));
    // A little wider than the tightest fit, and never closer than street level.
    const float zoom = std::min(fitting.zoom, 15.0f) * 0.95f;
    // A fitting zoom of 18, as a lone office may give, is cut to 15 and becomes 14.25; one of 10
    // becomes 9.5. Azimuth and tilt of 0 keep north up and the view straight down, and the zero
    // duration makes the camera jump.
    map.move(kits::YMKCameraPosition::cameraPositionWithTarget(fitting.target, zoom, 0, 0),
             kits::YMKAnimation::animationWithType(kits::YMKAnimation::Type::smooth, 0), {});
}

bool ContactsViewController::onMapObjectTap(kits::YMKMapObject& mapObject, const kits::YMKPoint&) {
    // The pointer form of any_cast yields null for user data of another type, where the reference
    // form would throw.
    const auto* id = std::any_cast<std::string>(&mapObject.userData());
    if (viewModel_) viewModel_->commands().selectPoint.accept(id ? *id : std::string());
    return true;
}
