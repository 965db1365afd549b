/*
 * Owns the subviews of a promotion's card and hands them out for a controller to fill and observe.
 * The view keeps no promotion and subscribes to nothing itself. An instance comes from create(),
 * which runs the setup steps once, so callers get a tree that is already nested and laid out.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ImageViewer.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"

// A promotion's card: the contract banner in the header, then, scrolling, the pictures, the title, the long
// description and the button to the promotion's products right below it.
class PromotionView final : public uikit::UIView {
public:
    // With the insets of 26 above and 28 below, the button's row in the stack is 102 high.
    static constexpr uikit::CGFloat buttonHeight = 48;

    // The banner takes the global settings from the shared container.
    static std::shared_ptr<PromotionView> create(uikit::CGRect frame = {0, 0, 320, 480});

    // The accessors return const references to the pointers: a caller can change a subview but
    // cannot put another in its place.
    const std::shared_ptr<ContractInfoView>& contractView() const { return contractView_; }
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<ImageViewer>& pvPromoImages() const { return pvPromoImages_; }
    const std::shared_ptr<CommonButton>& btnCatalog() const { return btnCatalog_; }
    // Empty until setupConstraints() has run, so it must be checked before it is dereferenced.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    const std::shared_ptr<uikit::UIScrollView>& svContainer() const { return svContainer_; }
    const std::shared_ptr<uikit::UIView>& containerScrollView() const { return containerScrollView_; }
    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }

protected:
    // Stores the banner and nothing more; until create() has run the setup steps the subviews have
    // no parent.
    PromotionView(uikit::CGRect frame, std::shared_ptr<ContractInfoView> contractView)
        : UIView(frame), contractView_(std::move(contractView)) {}

private:
    // Called in this order by create(). Swapping the last two would leave the constraints without
    // the superviews they refer to.
    void setupStyles();
    void setupViews();
    void setupConstraints();

    // Also set as the header's top content, so the header shows this very object.
    std::shared_ptr<ContractInfoView> contractView_;
    // Like the other subviews with an initialiser, made together with the object, before a setup
    // step touches it.
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<ImageViewer> pvPromoImages_ = ImageViewer::create();
    std::shared_ptr<CommonButton> btnCatalog_ = CommonButton::create(CommonButton::Style::solidRed);
    std::optional<uikit::Constraint> headerTop_;
    std::shared_ptr<uikit::UIScrollView> svContainer_ = uikit::UIScrollView::create();
    // The scroll view's single child; its height decides how far the card scrolls.
    std::shared_ptr<uikit::UIView> containerScrollView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
};
