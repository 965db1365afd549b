#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/PickerInput/PickerInputView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/SegmentContentView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContactView/ContactView.h"
#include "platform/kits/map/YMKMapView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableView.h"

// The contacts screen: a header holding the list and map tabs; the list tab is a city picker over the city's
// offices, the map tab the offices' placemarks over the card of the one last tapped.
class ContactsView final : public uikit::UIView {
public:
    static std::shared_ptr<ContactsView> create(uikit::CGRect frame = {});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<TabSegmentView>& tabSegment() const { return tabSegment_; }
    const std::shared_ptr<SegmentContentView>& contentSegment() const { return contentSegment_; }
    const std::shared_ptr<PickerInputView>& piCity() const { return piCity_; }
    const std::shared_ptr<uikit::UITableView>& tvListContacts() const { return tvListContacts_; }
    const std::shared_ptr<uikit::UIStackView>& mapContainer() const { return mapContainer_; }
    const std::shared_ptr<kits::YMKMapView>& mapView() const { return mapView_; }
    const std::shared_ptr<uikit::UIView>& bottomInfo() const { return bottomInfo_; }
    const std::shared_ptr<ContactView>& contactView() const { return contactView_; }

    // The header's shadow falls this far down.
    static constexpr uikit::CGFloat shadowHeightOffset = 3;
    // The gap between the header and the tab contents.
    static constexpr uikit::CGFloat topOffsetContentContainer = 6;

protected:
    explicit ContactsView(uikit::CGRect frame);

private:
    void setupStyles();
    void setupViews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<TabSegmentView> tabSegment_;
    std::shared_ptr<SegmentContentView> contentSegment_;
    std::shared_ptr<uikit::UIView> contactsListContainer_;
    std::shared_ptr<PickerInputView> piCity_;
    std::shared_ptr<uikit::UITableView> tvListContacts_;
    std::shared_ptr<uikit::UIStackView> mapContainer_;
    std::shared_ptr<kits::YMKMapView> mapView_;
    std::shared_ptr<uikit::UIView> bottomInfo_;
    std::shared_ptr<ContactView> contactView_;
};
