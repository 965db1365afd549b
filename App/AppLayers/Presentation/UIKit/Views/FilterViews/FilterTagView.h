#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// The rounded chip of one chosen filter value. The whole chip is a button: a tap anywhere asks to remove the
// value; the cross at its right end only marks it as removable.
class FilterTagView : public uikit::UIView {
public:
    struct Configuration {
        rx::BehaviorRelay<uikit::UIColor> backgroundColor;
        rx::BehaviorRelay<uikit::UIColor> textColor;
    };

    static std::shared_ptr<FilterTagView> create(uikit::CGRect frame = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Called on every tap, before the tap stream emits.
    void setTap(std::function<void()> tap) { tap_ = std::move(tap); }
    rx::Observable<rx::Unit> btnTap() const { return btnTapRelay_.asObservable(); }

    // Owners may give the chip a new bag; they run setupBindings again, or taps stop being reported.
    rx::DisposeBag& bag() { return bag_; }
    virtual void setupBindings();

    const Configuration config;

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIButton>& btnClose() const { return btnClose_; }
    const std::shared_ptr<uikit::UIImageView>& imgButtonClose() const { return imgButtonClose_; }

protected:
    FilterTagView(uikit::CGRect frame, Configuration configuration) : UIView(frame), config(std::move(configuration)) {}
    virtual void setupViews();

private:
    std::string title_;
    std::function<void()> tap_ = [] {};
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIButton> btnClose_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIImageView> imgButtonClose_ = uikit::UIImageView::create();
    rx::PublishRelay<rx::Unit> btnTapRelay_;
    rx::DisposeBag bag_;
};
