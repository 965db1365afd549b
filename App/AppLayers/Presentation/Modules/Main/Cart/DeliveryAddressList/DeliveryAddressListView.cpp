/*
 * Builds the view tree of the pickup-office screen once, in setup(): header, tabs and content
 * area, then the two panes, list and map, that the content area switches between. It sets only the
 * starting state, with both panes transparent and the office panel hidden; making them visible is
 * left to other code.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

std::shared_ptr<DeliveryAddressListView> DeliveryAddressListView::create(uikit::CGRect frame) {
    // The constructor is protected, so std::make_shared cannot be used here.
    return built(new DeliveryAddressListView(frame));
}

void DeliveryAddressListView::setup() {
    const auto& colors = UIConfig::shared().colors;
    setBackgroundColor(colors.grayscale.white);
    addSubview(headerView_);
    addSubview(tabSegment_);
    // Later subviews are drawn above earlier ones, and the tabs lie over the header, so they must
    // be added after it.
    addSubview(contentSegment_);

    headerView_->makeConstraints([this](ConstraintMaker& make) { make.top().left().right().equalTo(safeAreaLayoutGuide()); });
    tabSegment_->setHeight(40);
    // The 40-point tabs end 5 points above the header's lower edge, so they cover the strip from
    // 45 to 5 points above it. On a 320-point screen the two insets of 92 leave them 136 wide.
    tabSegment_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().equalToSuperview().inset(92);
        make.bottom().equalTo(headerView_->bottomAnchor()).offset(-5);
    });
    contentSegment_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor()).offset(10);
        make.left().right().bottom().equalToSuperview();
    });

    addressListContainer_->addSubview(tvAddressList_);
    tvAddressList_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });

    mapContainer_->setAxis(uikit::UILayoutAxis::vertical);
    mapContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    mapContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    mapContainer_->setSpacing(0);
    mapContainer_->setBackgroundColor(uikit::UIColor::clear());
    // The map comes first and so lies above the panel. A stack view gives a hidden arranged view
    // no space, so the map fills the pane until the panel is shown.
    mapContainer_->addArrangedSubview(mapView_);
    mapContainer_->addArrangedSubview(bottomInfo_);
    bottomInfo_->addSubview(addressCard_);
    // These edges give the panel its height: the card's own height plus 23 above and 33 below, so
    // a card of 100 makes a panel of 156.
    addressCard_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(23);
        make.left().right().equalToSuperview().inset(20);
        make.bottom().equalToSuperview().offset(-33);
    });

    // The titles must stay in the order of the panes given to contentSegment_ below, list first
    // and map second.
    tabSegment_->configure({LocalizationService::localized("order_pickupAddress_list"),
                            LocalizationService::localized("order_pickupAddress_map")});
    // The cast gives both entries one type, which the braced list in a range-for needs.
    for (const auto& pane : {addressListContainer_, std::static_pointer_cast<uikit::UIView>(mapContainer_)}) {
        pane->setAlpha(0);
        pane->setUserInteractionEnabled(false);
    }
    contentSegment_->setSegmentsContent({addressListContainer_, mapContainer_});
    contentSegment_->setupContent();

    tvAddressList_->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
    tvAddressList_->setTableFooterView(uikit::UIView::create());
    tvAddressList_->setContentInset({30, 0, 30, 0});
    tvAddressList_->setRowHeight(uikit::UITableView::automaticDimension);

    bottomInfo_->setBackgroundColor(colors.grayscale.white);
    bottomInfo_->layer().setCornerRadius(5);
    bottomInfo_->setClipsToBounds(true);
    bottomInfo_->setHidden(true);
    auto frame = bottomInfo_->frame();
    // Starts the panel just below the screen's lower edge. The frame is changed in a local copy,
    // so it has to be written back with setFrame.
    frame.origin.y = uikit::UIScreen::main().bounds().height();
    bottomInfo_->setFrame(frame);
}
