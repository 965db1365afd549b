/*
 * Keeps the pre-order screen's widgets as shared pointers, nearly all of them filled by member
 * initializers before the constructor body runs. Work on them is split into adding subviews,
 * adding constraints and setting up the views, behind the overridden setup(). The view makes no
 * decisions itself: the controller reaches the widgets through the accessors and binds them to the
 * view model. The stack views that group the widgets have no accessor and stay a private matter of
 * layout.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Keyboard/KeyboardBottomInset.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/SegmentContentView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/AddressCardView/AddressCardView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// The pre-order screen's root view: the header, the pickup and delivery tabs with their pages, and the create
// button, which rides above the keyboard while an address or a comment is typed. The pickup page's card opens the
// office map, and the chosen office's card shows under it.
class PreorderDeliveryTypeView final : public CustomView {
public:
    static std::shared_ptr<PreorderDeliveryTypeView> create(uikit::CGRect frame = {0, 0, 320, 480});

    // The accessors return a reference to the stored pointer, so a caller can change a widget but
    // not swap it for another. The reference is valid only while this view lives; copy the pointer
    // to keep a widget longer.
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    // A tab change goes from here to the view model, which passes the index back to contentView().
    const std::shared_ptr<TabSegmentView>& tsDeliveryType() const { return tsDeliveryType_; }
    const std::shared_ptr<SegmentContentView>& contentView() const { return contentView_; }
    // Its enabled state and its activity state both come from the view model.
    const std::shared_ptr<CommonButton>& btnRequest() const { return btnRequest_; }
    const std::shared_ptr<TextInputView>& tiAddressDeliver() const { return tiAddressDeliver_; }
    const std::shared_ptr<uikit::UILabel>& lblPrifceInfo() const { return lblPrifceInfo_; }
    const std::shared_ptr<TextInputView>& tiComment() const { return tiComment_; }
    const std::shared_ptr<uikit::UIView>& wrapAddress() const { return wrapAddress_; }
    const std::shared_ptr<uikit::UIView>& wrapPickup() const { return wrapPickup_; }
    // Taps on it open the office map.
    const std::shared_ptr<uikit::UIView>& pickupInfo() const { return pickupInfo_; }
    const std::shared_ptr<uikit::UILabel>& lblPickup() const { return lblPickup_; }
    // The chosen office; hidden until there is one.
    const std::shared_ptr<AddressCardView>& officeCard() const { return officeCard_; }

protected:
    // Virtual calls made inside the base constructor do not reach this class, so setup() has to
    // run after construction is complete.
    explicit PreorderDeliveryTypeView(uikit::CGRect frame) : CustomView(frame) {}
    void setup() override;

private:
    void setupViews();
    void addSubviews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    // Must stay declared before contentView_: members are initialized in declaration order, and
    // contentView_ is built from this pointer.
    std::shared_ptr<TabSegmentView> tsDeliveryType_ = TabSegmentView::create();
    std::shared_ptr<SegmentContentView> contentView_ = SegmentContentView::create(tsDeliveryType_);
    std::shared_ptr<CommonButton> btnRequest_ = CommonButton::create(CommonButton::Style::solidRed);
    std::shared_ptr<uikit::UIStackView> stvAddressContainer_ = uikit::UIStackView::create();
    std::shared_ptr<TextInputView> tiAddressDeliver_ = TextInputView::create();
    std::shared_ptr<uikit::UILabel> lblPrifceInfo_ = uikit::UILabel::create();
    std::shared_ptr<TextInputView> tiComment_ = TextInputView::create();
    std::shared_ptr<uikit::UIView> wrapAddress_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stvPickupContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIView> wrapPickup_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> pickupInfo_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIImageView> imgPickup_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblPickup_ = uikit::UILabel::create();
    std::shared_ptr<AddressCardView> officeCard_ = AddressCardView::create();
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    // Unlike the widgets above it has no initializer, so it is null until it is assigned. The view
    // is its only owner.
    std::unique_ptr<KeyboardBottomInset> requestAboveKeyboard_;
};
