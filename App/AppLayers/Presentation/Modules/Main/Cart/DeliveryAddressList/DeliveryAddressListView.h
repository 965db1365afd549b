/*
 * Owns the views of the pickup-office screen and hands them out through accessors, so that other
 * code can fill the list, move the map and show the card. It keeps no state besides the views
 * themselves: they are created with the object, and setup() arranges them.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/SegmentContentView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "App/AppLayers/Presentation/UIKit/Views/AddressCardView/AddressCardView.h"
#include "platform/kits/map/YMKMapView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableView.h"

// The pickup-office screen's root view: under the header, tabs between the list of offices and the map, whose
// panel below shows the chosen office's card once there is one.
class DeliveryAddressListView final : public CustomView {
public:
    // The default frame is only a starting size; the children are laid out by constraints and
    // follow the real one.
    static std::shared_ptr<DeliveryAddressListView> create(uikit::CGRect frame = {0, 0, 320, 480});

    // The accessors return const references to the pointers: a caller can change a view but not
    // replace it, which would leave the one in the tree orphaned.
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<TabSegmentView>& tabSegment() const { return tabSegment_; }
    const std::shared_ptr<SegmentContentView>& contentSegment() const { return contentSegment_; }
    const std::shared_ptr<uikit::UIView>& addressListContainer() const { return addressListContainer_; }
    const std::shared_ptr<uikit::UITableView>& tvAddressList() const { return tvAddressList_; }
    const std::shared_ptr<uikit::UIStackView>& mapContainer() const { return mapContainer_; }
    const std::shared_ptr<kits::YMKMapView>& mapView() const { return mapView_; }
    const std::shared_ptr<uikit::UIView>& bottomInfo() const { return bottomInfo_; }
    const std::shared_ptr<AddressCardView>& addressCard() const { return addressCard_; }

protected:
    explicit DeliveryAddressListView(uikit::CGRect frame) : CustomView(frame) {}
    void setup() override;

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<TabSegmentView> tabSegment_ = TabSegmentView::create();
    // Takes tabSegment_, so it must stay declared after it: members are initialised in declaration
    // order, and the other way round it would read a pointer not yet constructed.
    std::shared_ptr<SegmentContentView> contentSegment_ = SegmentContentView::create(tabSegment_);
    std::shared_ptr<uikit::UIView> addressListContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UITableView> tvAddressList_ = uikit::UITableView::create();
    std::shared_ptr<uikit::UIStackView> mapContainer_ = uikit::UIStackView::create();
    std::shared_ptr<kits::YMKMapView> mapView_ = kits::YMKMapView::create();
    std::shared_ptr<uikit::UIView> bottomInfo_ = uikit::UIView::create();
    std::shared_ptr<AddressCardView> addressCard_ = AddressCardView::create();
};
