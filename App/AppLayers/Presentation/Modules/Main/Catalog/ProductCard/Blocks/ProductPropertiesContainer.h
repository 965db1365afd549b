#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// A titled block of the product card and the request card whose content opens and closes with a touch on its
// 52-point title row. Collapsed, the block is the title row and its bottom line.
class ProductPropertiesContainer : public CustomView {
public:
    static constexpr uikit::CGFloat titleRowHeight = 52;

    static std::shared_ptr<ProductPropertiesContainer> create(uikit::CGRect frame = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<uikit::UIView>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<uikit::UIView> view);
    // Run after every toggle; the owner lays its page out in an animation.
    void setAnimate(std::function<void()> animate) { animate_ = std::move(animate); }
    // Run after a toggle that opened the block; the owner scrolls it into view.
    void setOnExpanded(std::function<void()> onExpanded) { onExpanded_ = std::move(onExpanded); }

    bool expanded() const { return expanded_; }
    // The new state at each toggle.
    rx::Observable<bool> actionRelay() const { return actionRelay_.asObservable(); }
    // Opens or closes the block; the content's height is measured at each opening.
    void tapAction();

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIImageView>& ivIcon() const { return ivIcon_; }
    const std::shared_ptr<uikit::UIButton>& btnSelect() const { return btnSelect_; }
    const std::shared_ptr<uikit::UIView>& contentContainer() const { return contentContainer_; }
    const std::shared_ptr<uikit::UIView>& bottomSeparator() const { return bottomSeparator_; }

protected:
    explicit ProductPropertiesContainer(uikit::CGRect frame) : CustomView(frame) {}
    void setup() override;

private:
    void setContent(const std::shared_ptr<uikit::UIView>& view);
    void updateContentHeight(bool expanded);
    void updateIcon();

    std::string title_;
    std::shared_ptr<uikit::UIView> contentView_ = uikit::UIView::create();
    std::function<void()> animate_ = [] {};
    std::function<void()> onExpanded_ = [] {};
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> ivIcon_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIButton> btnSelect_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIView> contentContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> bottomSeparator_ = uikit::UIView::create();
    bool expanded_ = false;
    rx::PublishRelay<bool> actionRelay_;
    std::optional<uikit::Constraint> contentContainerHeight_;
    rx::DisposeBag bag_;
};
