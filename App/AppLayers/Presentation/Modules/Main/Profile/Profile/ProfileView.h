/*
 * Declares the profile's widget tree and hands its parts out by const reference, so the owner can
 * change texts, state and visibility but cannot swap a widget. The widgets are created by the
 * member initializers, except the contract banner, which comes in through the constructor. The
 * three wrappers and the two constraint handles stay empty until setup() has filled them, so the
 * view is to be made through create() and not used before that returns.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/Views/ProfileTestModeView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/Cell/DisclosureCell/DisclosureCellView.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"

// The profile: the header with the contract banner and the title row with the logout button, then a scrolling
// list of the contract and region rows, the phone, e-mail and name fields, the tester block, the password change
// and the account deletion; under the list the save button, shown only while there are edits.
class ProfileView final : public CustomView {
public:
    static constexpr uikit::CGFloat saveHeight = 48;

    // The contract banner takes the global settings service from the shared container.
    static std::shared_ptr<ProfileView> create(uikit::CGRect frame = {});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<ContractInfoView>& contractInfo() const { return contractInfo_; }
    // Button taps are not handled in this class; whoever owns the view subscribes to them.
    const std::shared_ptr<uikit::UIButton>& btnLogout() const { return btnLogout_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIStackView>& titleStackView() const { return titleStackView_; }
    const std::shared_ptr<uikit::UIStackView>& mainStack() const { return mainStack_; }
    const std::shared_ptr<uikit::UIStackView>& itemsStack() const { return itemsStack_; }
    const std::shared_ptr<uikit::UIScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<uikit::UIButton>& btnRecoveryPassword() const { return btnRecoveryPassword_; }
    // Carries 40 points of margin above the button, so hiding it closes the gap as well.
    const std::shared_ptr<uikit::UIView>& wrapBtnRecoveryPassword() const { return wrapBtnRecoveryPassword_; }
    const std::shared_ptr<CommonButton>& btnSave() const { return btnSave_; }
    // What hides and shows the save button.
    const std::shared_ptr<uikit::UIView>& wrapBtnSave() const { return wrapBtnSave_; }
    // The header's top edge, which the header moves while the list scrolls.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    // The list's bottom edge above the safe area's, which the keyboard moves.
    const std::optional<uikit::Constraint>& mainStackBottom() const { return mainStackBottom_; }
    const std::shared_ptr<DisclosureCellView>& contractView() const { return contractView_; }
    const std::shared_ptr<DisclosureCellView>& regionView() const { return regionView_; }
    const std::shared_ptr<TextInputView>& tfPhone() const { return tfPhone_; }
    const std::shared_ptr<TextInputView>& tfEmail() const { return tfEmail_; }
    const std::shared_ptr<TextInputView>& tfFirstName() const { return tfFirstName_; }
    const std::shared_ptr<TextInputView>& tfPatronomycName() const { return tfPatronomycName_; }
    const std::shared_ptr<TextInputView>& tfLastName() const { return tfLastName_; }
    const std::shared_ptr<uikit::UIButton>& btnDeleteAccount() const { return btnDeleteAccount_; }
    const std::shared_ptr<ProfileTestModeView>& testerModeView() const { return testerModeView_; }
    // The tester block's 36 points of top margin belong to this wrapper: hide it, not
    // testerModeView(), or an empty strip stays in the list.
    const std::shared_ptr<uikit::UIView>& wrapModeTesterView() const { return wrapModeTesterView_; }

protected:
    // The banner comes in ready-made, so the constructor itself does not touch the container;
    // create() does.
    ProfileView(uikit::CGRect frame, std::shared_ptr<ContractInfoView> contractInfo);
    void setup() override;

private:
    // The order of these three matters: setupLayout() makes the wrappers, and setupConstraints()
    // needs parts that already share a parent.
    void setupViews();
    void setupLayout();
    void setupConstraints();

    // None of the initializers below reads another member, so their order is free; the order on
    // screen is set in setupLayout().
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<ContractInfoView> contractInfo_;
    std::shared_ptr<uikit::UIButton> btnLogout_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> titleStackView_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> mainStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> itemsStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIScrollView> scrollView_ = uikit::UIScrollView::create();
    // The system type dims its title by itself while pressed; the delete button's pressed colour
    // is set by hand in setupViews().
    std::shared_ptr<uikit::UIButton> btnRecoveryPassword_ = uikit::UIButton::create(uikit::UIButton::ButtonType::system);
    std::shared_ptr<uikit::UIView> wrapBtnRecoveryPassword_;
    std::shared_ptr<CommonButton> btnSave_ = CommonButton::create(CommonButton::Style::solidRed);
    // This class never hides the wrapper, so the owner has to set its first state.
    std::shared_ptr<uikit::UIView> wrapBtnSave_;
    // Optional because a constraint exists only after setupConstraints(); check for a value before
    // moving it.
    std::optional<uikit::Constraint> headerTop_;
    std::optional<uikit::Constraint> mainStackBottom_;
    // setupViews() gives neither this row nor the region row any text, so the owner fills both.
    std::shared_ptr<DisclosureCellView> contractView_ = DisclosureCellView::create();
    std::shared_ptr<DisclosureCellView> regionView_ = DisclosureCellView::create();
    std::shared_ptr<TextInputView> tfPhone_ = TextInputView::create();
    std::shared_ptr<TextInputView> tfEmail_ = TextInputView::create();
    std::shared_ptr<TextInputView> tfFirstName_ = TextInputView::create();
    std::shared_ptr<TextInputView> tfPatronomycName_ = TextInputView::create();
    std::shared_ptr<TextInputView> tfLastName_ = TextInputView::create();
    std::shared_ptr<uikit::UIButton> btnDeleteAccount_ = uikit::UIButton::create();
    // Created and laid out for every customer; nothing in this class hides it, so the owner
    // decides through wrapModeTesterView().
    std::shared_ptr<ProfileTestModeView> testerModeView_ = ProfileTestModeView::create();
    std::shared_ptr<uikit::UIView> wrapModeTesterView_;
};
