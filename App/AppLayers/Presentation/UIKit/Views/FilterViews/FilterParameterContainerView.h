#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// One expandable row of the filter container: the title row (title, a red dot while something is chosen, the
// disclosure arrow), the parameter's control under it while expanded, and a hairline at the bottom. A tap on the
// title row expands or collapses it; a disabled row dims its control, which then ignores touches.
class FilterParameterContainerView : public uikit::UIView {
public:
    struct Configuration {
        rx::BehaviorRelay<bool> isVisibleSeparator{true};
        rx::BehaviorRelay<bool> isEnabled{true};
    };

    static std::shared_ptr<FilterParameterContainerView> create(uikit::CGRect frame = {});

    // One physical pixel, and the dot's twelve pixels, on the main screen.
    static uikit::CGFloat hairline();
    static uikit::CGFloat dotSize();

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    bool isShowSelectedIndicator() const { return isShowSelectedIndicator_; }
    void setIsShowSelectedIndicator(bool show);
    const std::shared_ptr<uikit::UIView>& content() const { return content_; }
    // Puts the control under the title row in place of the earlier one, and collapses the row.
    void setContent(std::shared_ptr<uikit::UIView> content);
    // Called with the new expanded state on each tap of the title row, before the state is applied.
    void setOnTap(std::function<void(bool)> onTap) { onTap_ = std::move(onTap); }

    const Configuration config;
    // Part of the row's interface for its owners; the row itself never emits on it.
    const rx::PublishRelay<rx::Unit> tapRelay;
    const rx::BehaviorRelay<bool> isExpandedRelay{false};

    const std::shared_ptr<uikit::UIStackView>& stvTitleContainer() const { return stvTitleContainer_; }
    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIView>& separatorView() const { return separatorView_; }
    const std::shared_ptr<uikit::UIImageView>& imgDisclosure() const { return imgDisclosure_; }
    const std::shared_ptr<uikit::UIView>& selectedIndicator() const { return selectedIndicator_; }

protected:
    explicit FilterParameterContainerView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void setupBindings();
    virtual void updateContent();

private:
    std::string title_;
    bool isShowSelectedIndicator_ = false;
    std::shared_ptr<uikit::UIView> content_;
    std::function<void(bool)> onTap_ = [](bool) {};
    std::shared_ptr<uikit::UIStackView> stvTitleContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> separatorView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIImageView> imgDisclosure_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIView> selectedIndicator_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> wrapTitle_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> wrapImageDisclosure_ = uikit::UIView::create();
    rx::DisposeBag bag_;
};
