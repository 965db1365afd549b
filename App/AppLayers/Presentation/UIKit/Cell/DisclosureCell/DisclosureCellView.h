#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// A full-width row: a title of any number of lines, a small arrow at the right, a hairline at the bottom and a
// grey flash while the finger is on it. A transparent button over the whole row takes the touches.
class DisclosureCellView : public uikit::UIView {
public:
    static std::shared_ptr<DisclosureCellView> create(uikit::CGRect frame = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Subscriptions of the row's current use; a cell model replaces it at every fill.
    rx::DisposeBag& bag() { return bag_; }
    void setBag(rx::DisposeBag bag) { bag_ = std::move(bag); }
    void setSelect(std::function<void()> select) { select_ = std::move(select); }

    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UIImageView>& imgMore() const { return imgMore_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIView>& separator() const { return separator_; }
    const std::shared_ptr<uikit::UIView>& highlightView() const { return highlightView_; }
    const std::shared_ptr<uikit::UIButton>& btnAction() const { return btnAction_; }

protected:
    explicit DisclosureCellView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void setupTargets();

private:
    void highlight();
    void unhighlight();

    std::string title_;
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIImageView> imgMore_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> separator_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> highlightView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIButton> btnAction_ = uikit::UIButton::create();
    rx::DisposeBag bag_;
    std::function<void()> select_ = [] {};
};
