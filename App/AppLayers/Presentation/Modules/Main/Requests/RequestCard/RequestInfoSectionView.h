#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/views/UIView.h"

// A titled section of the request card that a tap on its title row opens and closes; closed, its content
// takes no height.
class RequestInfoSectionView : public uikit::UIView {
public:
    static std::shared_ptr<RequestInfoSectionView> create(uikit::CGRect frame = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<uikit::UIView>& contentView() const { return contentView_; }
    // Replaces what the section holds.
    void setContent(std::shared_ptr<uikit::UIView> content);
    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);
    // Run after each toggle, and, when the section is now open, `onExpanded` after it.
    std::function<void()> animate;
    std::function<void()> onExpanded;
    // Each new state after a tap.
    rx::Observable<bool> action() const { return action_.asObservable(); }

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIButton>& btnToggle() const { return btnToggle_; }
    const std::shared_ptr<uikit::UIView>& contentArea() const { return contentArea_; }

protected:
    explicit RequestInfoSectionView(uikit::CGRect frame) : UIView(frame) {}
    void setupViews();

private:
    void toggle();

    std::string title_;
    bool expanded_ = false;
    std::shared_ptr<uikit::UIView> titleRow_ = uikit::UIView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> ivDisclosure_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIButton> btnToggle_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIView> separator_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> contentArea_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> contentView_;
    std::optional<uikit::Constraint> collapsedHeight_;
    rx::PublishRelay<bool> action_;
    rx::DisposeBag bag_;
};
