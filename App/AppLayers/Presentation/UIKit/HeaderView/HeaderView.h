#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"

namespace uikit {
class UIViewController;
}

// What the header's title row shows: a text in the header's large title type, or a view of the screen's.
using HeaderViewTitle = std::variant<std::string, std::shared_ptr<uikit::UIView>>;

// The header screens draw in place of the navigation bar: an optional top row, the 52-point row with the back
// button and the right buttons, and an optional title row. It can follow a list: moving into the list slides
// it up out of sight and fades its content, moving back brings it in again.
class HeaderView : public uikit::UIView {
public:
    static constexpr uikit::CGFloat centralHeight = 52;

    static std::shared_ptr<HeaderView> create(uikit::CGRect frame = {});

    const std::shared_ptr<uikit::UIView>& topContent() const { return topContent_; }
    void setTopContent(std::shared_ptr<uikit::UIView> content);
    const std::optional<HeaderViewTitle>& title() const { return title_; }
    void setTitle(std::optional<HeaderViewTitle> title);
    bool displayCentralContent() const { return displayCentralContent_; }
    void setDisplayCentralContent(bool display);
    const std::optional<std::vector<std::shared_ptr<HeaderButton>>>& rightButtons() const { return rightButtons_; }
    void setRightButtons(std::optional<std::vector<std::shared_ptr<HeaderButton>>> buttons);

    const std::shared_ptr<uikit::UIStackView>& verticalStack() const { return verticalStack_; }
    const std::shared_ptr<uikit::UIView>& topContainer() const { return topContainer_; }
    const std::shared_ptr<uikit::UIView>& centralContainer() const { return centralContainer_; }
    const std::shared_ptr<uikit::UIView>& bottomContainer() const { return bottomContainer_; }
    const std::shared_ptr<uikit::UIStackView>& rightContainer() const { return rightContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<HeaderButtonBack>& btnBack() const { return btnBack_; }
    // From 0 (shown) to minus the header's height (hidden).
    uikit::CGFloat headerOffset() const { return headerOffset_; }
    // The top content inset the header gives the list it follows.
    uikit::CGFloat startInset() const { return startInset_; }

    // The back button pops `viewController` and shows the title of the controller below it; the edge swipe
    // back is enabled.
    void setupBackButton(const std::shared_ptr<uikit::UIViewController>& viewController);
    // Follows `scrollView`, which the screen lays out from the safe-area top behind the header, moving the header
    // through `headerTop`, the screen's constraint of the header's top edge to its root view's top.
    void observeScroll(const std::shared_ptr<uikit::UIScrollView>& scrollView, uikit::Constraint headerTop);

    void layoutSubviews() override;

protected:
    explicit HeaderView(uikit::CGRect frame);
    void didMoveToSuperview() override;

private:
    void setupViews();
    void followScrollOffset(uikit::CGFloat y);
    void moveHeader(uikit::CGFloat delta);
    // Puts the header at `headerOffset_` and fades its content by how much of it is hidden.
    void placeHeader();
    // The part of the header below the safe-area top: how far the list starts below its own top.
    uikit::CGFloat insetForList() const;

    std::shared_ptr<uikit::UIView> topContent_;
    std::optional<HeaderViewTitle> title_;
    bool displayCentralContent_ = true;
    std::optional<std::vector<std::shared_ptr<HeaderButton>>> rightButtons_;
    std::shared_ptr<uikit::UIStackView> verticalStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIView> topContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> centralContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> bottomContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> rightContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<HeaderButtonBack> btnBack_ = HeaderButtonBack::create();
    std::optional<rx::DisposeBag> offsetObserveBag_;
    uikit::CGFloat startInset_ = 0;
    std::optional<uikit::Constraint> headerTop_;
    uikit::CGFloat headerOffset_ = 0;
    // Slid up out of sight entirely, at whatever height the header had then.
    bool isHidden_ = false;
    uikit::CGFloat contentOffset_ = 0;
    std::weak_ptr<uikit::UIScrollView> scrollView_;
    bool needInitialInsetConfigure_ = true;
    // The rows' top: the safe-area top of the view the header is pinned to, moved along with the header.
    uikit::Constraint stackTop_;
};
