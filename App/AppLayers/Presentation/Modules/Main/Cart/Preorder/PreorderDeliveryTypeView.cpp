/*
 * Lays out the pre-order form: a header, and below it a vertical stack with the delivery type
 * switch, the page for the chosen type and the request button. The pickup page holds a row with a
 * pin and the office card, the delivery page an address field, a price note and a comment field.
 * Texts come from the localization service, colours and fonts from the shared UI config.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;
using uikit::UIStackView;

std::shared_ptr<PreorderDeliveryTypeView> PreorderDeliveryTypeView::create(uikit::CGRect frame) {
    return built(new PreorderDeliveryTypeView(frame));
}

// The order matters: constraints that tie two views together need both in one view tree, so the
// subviews are added before setupConstraints runs.
void PreorderDeliveryTypeView::setup() {
    setupViews();
    addSubviews();
    setupConstraints();
}

void PreorderDeliveryTypeView::setupViews() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);

    tsDeliveryType_->setHeight(48);
    // Pickup comes first and delivery second, as with the pages given to contentView_ below. A
    // change of order has to be made in both places.
    tsDeliveryType_->configure({LocalizationService::localized("order_deliveryType_pickup"),
                                LocalizationService::localized("order_deliveryType_delivery")});

    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setSpacing(10);
    stvAddressContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvAddressContainer_->setSpacing(10);
    stvPickupContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvPickupContainer_->setDistribution(UIStackView::Distribution::equalSpacing);
    stvPickupContainer_->setSpacing(32);

    tiAddressDeliver_->configuration.hint.accept(LocalizationService::localized("order_deliveryType_deliviryAddress_hint"));
    tiComment_->configuration.hint.accept(LocalizationService::localized("order_deliveryType_comment_hint"));

    headerView_->setTitle(HeaderViewTitle{LocalizationService::localized("order_deliveryType_title")});

    // Both wrappers are still empty at this point; addSubviews puts their stacks in later.
    contentView_->setSegmentsContent({wrapPickup_, wrapAddress_});
    contentView_->setupContent();

    btnRequest_->setTitle(LocalizationService::localized("order_deliveryType_requestOrder_title"),
                          uikit::UIControl::State::normal);
    btnRequest_->setHeight(48);

    pickupInfo_->setBackgroundColor(look.colors.blue.blue_F1F7FD);
    roundCorners(*pickupInfo_, 10);
    imgPickup_->setImage(R::image::icn_pin_marker_small().image());

    lblPickup_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 16));
    lblPickup_->setTextColor(look.colors.blue.blue_004391);
    lblPickup_->setText(LocalizationService::localized("order_deliveryType_addressOnMapChoose_title"));
    lblPickup_->setNumberOfLines(0);
    lblPickup_->setTextAlignment(uikit::NSTextAlignment::center);

    lblPrifceInfo_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14));
    lblPrifceInfo_->setTextColor(look.colors.grayscale.gray_828282);
    lblPrifceInfo_->setNumberOfLines(0);
    lblPrifceInfo_->setText(LocalizationService::localized("order_deliveryType_price_information"));

    // A stack view gives no room to a hidden arranged view, so the pin row stands alone until the
    // card is shown.
    officeCard_->setHidden(true);
}

void PreorderDeliveryTypeView::addSubviews() {
    addSubview(stvContent_);
    // Added after the stack, so the header is drawn in front where the two overlap.
    addSubview(headerView_);
    // The switch and the button are 48 high each and the two gaps take 10 each, so the pages get
    // what is left: a stack 600 high leaves them 484.
    stvContent_->addArrangedSubview(tsDeliveryType_);
    stvContent_->addArrangedSubview(contentView_);
    stvContent_->addArrangedSubview(btnRequest_);
    wrapPickup_->addSubview(stvPickupContainer_);
    stvPickupContainer_->addArrangedSubview(pickupInfo_);
    stvPickupContainer_->addArrangedSubview(officeCard_);
    pickupInfo_->addSubview(imgPickup_);
    pickupInfo_->addSubview(lblPickup_);
    wrapAddress_->addSubview(stvAddressContainer_);
    stvAddressContainer_->addArrangedSubview(tiAddressDeliver_);
    stvAddressContainer_->addArrangedSubview(lblPrifceInfo_);
    stvAddressContainer_->addArrangedSubview(tiComment_);
}

void PreorderDeliveryTypeView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) { make.top().left().right().equalTo(safeAreaLayoutGuide()); });
    uikit::Constraint bottom;
    stvContent_->makeConstraints([this, &bottom](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor());
        make.left().trailing().equalTo(safeAreaLayoutGuide()).inset(20);
        bottom = make.bottom().equalTo(safeAreaLayoutGuide()).inset(20).constraint();
    });
    // The closure above has already run by now and filled in bottom. The 20 repeats the inset that
    // constraint starts with, so change the two together. The member keeps the helper alive as
    // long as the view.
    requestAboveKeyboard_ = std::make_unique<KeyboardBottomInset>(*this, bottom, 20);
    // The bottom is only a limit, so the fields keep their own height at the top of the page
    // instead of stretching to fill it.
    stvAddressContainer_->makeConstraints([](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().lessThanOrEqualToSuperview();
    });
    stvPickupContainer_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(32);
        make.left().right().equalToSuperview();
        make.bottom().lessThanOrEqualToSuperview();
    });
    for (const auto& input : {tiAddressDeliver_, tiComment_})
        input->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(TextInputView::boxHeight); });
    imgPickup_->makeConstraints([](ConstraintMaker& make) {
        make.height().equalTo(16);
        make.width().equalTo(14);
        make.centerY().equalToSuperview();
        make.left().equalToSuperview().offset(10);
    });
    // The text starts 34 from the left edge of the row: 10 before the pin, 14 for its width and 10
    // after it. Tied to the top and bottom as well, the label sets the row's height, so text 40
    // high makes a row of 60 and longer text makes it grow.
    lblPickup_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalTo(imgPickup_->rightAnchor()).offset(10);
        make.top().bottom().right().equalToSuperview().inset(10);
    });
}
