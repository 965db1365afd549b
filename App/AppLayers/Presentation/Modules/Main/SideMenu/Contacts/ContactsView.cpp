/*
 * Builds the view tree of the contacts screen and fixes its layout, with no data of its own. The
 * list pane stacks a city picker over a table; the map pane is a vertical stack of the map and an
 * initially hidden card. The content segment is created around the tab segment and receives the
 * two panes. The controller fills the picker, table, map and card, and forwards the chosen tab to
 * the content segment.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using namespace uikit;

// Members are initialised in the order the header declares them, so tabSegment_ must stay declared
// above contentSegment_, which takes it as an argument.
ContactsView::ContactsView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      tabSegment_(TabSegmentView::create()),
      contentSegment_(SegmentContentView::create(tabSegment_)),
      contactsListContainer_(UIView::create()),
      piCity_(PickerInputView::create()),
      tvListContacts_(UITableView::create()),
      mapContainer_(UIStackView::create()),
      mapView_(kits::YMKMapView::create()),
      bottomInfo_(UIView::create()),
      contactView_(ContactView::create()) {}

// The steps run in this order because constraints that refer to a superview or a sibling need the
// tree that setupViews has just built.
std::shared_ptr<ContactsView> ContactsView::create(CGRect frame) {
    std::shared_ptr<ContactsView> view(new ContactsView(frame));
    view->setupStyles();
    view->setupViews();
    view->setupConstraints();
    return view;
}

void ContactsView::setupStyles() {
    const auto& colors = UIConfig::shared().colors;
    setBackgroundColor(colors.grayscale.white);
    tvListContacts_->setTableFooterView(UIView::create());
    tvListContacts_->setSeparatorStyle(UITableView::SeparatorStyle::none);
    piCity_->tfInput()->configuration.icon.accept(R::image::icn_disclosure_closed().image());

    tabSegment_->setHeight(40);
    tabSegment_->configure({LocalizationService::localized("order_pickupAddress_list"),
                            LocalizationService::localized("order_pickupAddress_map")});

    // Both panes start transparent and deaf to touches, so neither covers the other or takes its
    // taps before a tab is selected.
    for (const std::shared_ptr<UIView>& pane : {std::shared_ptr<UIView>(contactsListContainer_), std::shared_ptr<UIView>(mapContainer_)}) {
        pane->setAlpha(0);
        pane->setUserInteractionEnabled(false);
    }
    // The panes go in the same order as the tab titles above, list then map; swapping one pair
    // without the other would show the wrong pane under a title.
    contentSegment_->setSegmentsContent({contactsListContainer_, mapContainer_});
    contentSegment_->setupContent();

    mapContainer_->setAxis(UILayoutAxis::vertical);
    mapContainer_->setAlignment(UIStackView::Alignment::fill);
    mapContainer_->setDistribution(UIStackView::Distribution::fill);
    mapContainer_->setSpacing(0);
    mapContainer_->setBackgroundColor(UIColor::clear());

    auto& header = headerView_->layer();
    header.setShadowOffset({0, shadowHeightOffset});
    header.setShadowColor(colors.grayscale.gray_C4C4C4);
    // The shadow falls outside the layer's bounds, and masking would cut it off.
    header.setMasksToBounds(false);
    // The header's shadow is drawn fully opaque.
    header.setShadowOpacity(7);

    bottomInfo_->layer().setCornerRadius(5);
    // Clipping makes the card's content follow the rounded corners too.
    bottomInfo_->setClipsToBounds(true);
    bottomInfo_->setBackgroundColor(colors.grayscale.white);
    // A hidden arranged subview takes no room in a stack view, so the map has the whole pane until
    // an office is tapped.
    bottomInfo_->setHidden(true);
    contactView_->setIsVisibleSeparator(false);
    if (const auto& separator = contactView_->wrapSeparator()) separator->setHidden(true);
}

void ContactsView::setupViews() {
    // Later siblings are drawn above earlier ones. The tabs overlap the header's area, so they are
    // added after it and stay visible and tappable.
    addSubview(headerView_);
    addSubview(contentSegment_);
    addSubview(tabSegment_);
    contactsListContainer_->addSubview(piCity_);
    contactsListContainer_->addSubview(tvListContacts_);
    mapContainer_->addArrangedSubview(mapView_);
    mapContainer_->addArrangedSubview(bottomInfo_);
    bottomInfo_->addSubview(contactView_);
}

void ContactsView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(safeAreaLayoutGuide().topAnchor());
        make.left().equalTo(safeAreaLayoutGuide().leftAnchor());
        make.right().equalTo(safeAreaLayoutGuide().rightAnchor());
    });
    // The tabs sit inside the header, 5 points above its bottom edge. With 92 points off each
    // side, a 320 point wide view leaves them 136.
    tabSegment_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(92);
        make.right().equalToSuperview().offset(-92);
        make.bottom().equalTo(headerView_->bottomAnchor()).offset(-5);
    });
    // The gap below the header leaves room for its shadow, which this later sibling would
    // otherwise cover.
    contentSegment_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor()).offset(topOffsetContentContainer);
        make.left().right().bottom().equalToSuperview();
    });
    piCity_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(24);
        make.left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
        make.height().equalTo(50);
    });
    // The table begins 102 points below the pane's top: 24 above the picker, 50 for the picker and
    // 28 under it.
    tvListContacts_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(piCity_->bottomAnchor()).offset(28);
        make.left().right().bottom().equalToSuperview();
    });
    // Pinning all four edges lets the card's content set the height of bottomInfo_: content 100
    // points high gives 23 + 100 + 33 = 156.
    contactView_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(23);
        make.left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
        make.bottom().equalToSuperview().offset(-33);
    });
}
