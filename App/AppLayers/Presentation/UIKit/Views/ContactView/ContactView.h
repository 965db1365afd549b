#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/Views/AddressCardView/AddressCardView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"

// One office or contact point: its address card with a call button at the lower right, and a hairline under it.
// Users observe the call button's taps themselves.
class ContactView : public uikit::UIView {
public:
    struct Model {
        AddressCardView::Model addressInfo{};
    };

    static std::shared_ptr<ContactView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None changes nothing on screen.
    void setModel(std::optional<Model> model);
    bool isVisibleSeparator() const { return isVisibleSeparator_; }
    // The hairline and the space around it go together.
    void setIsVisibleSeparator(bool visible);

    const std::shared_ptr<AddressCardView>& addressView() const { return addressView_; }
    const std::shared_ptr<uikit::UIButton>& btnCall() const { return btnCall_; }
    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UIView>& wrapSeparator() const { return wrapSeparator_; }

protected:
    explicit ContactView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::optional<Model> model_;
    bool isVisibleSeparator_ = true;
    std::shared_ptr<uikit::UIStackView> container_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIView> buttonWrapView_ = uikit::UIView::create();
    std::shared_ptr<AddressCardView> addressView_ = AddressCardView::create();
    std::shared_ptr<uikit::UIButton> btnCall_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIView> separatorView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> wrapSeparator_;
    uikit::CGFloat heightSeparator_ = 1;
};
