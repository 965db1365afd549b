#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/controls/UIControl.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/text/UILabel.h"

namespace uikit {

// A control with a title and an image per state; a state without its own value shows the normal one.
class UIButton : public UIControl {
public:
    enum class ButtonType { custom, system };

    static std::shared_ptr<UIButton> create(ButtonType type = ButtonType::custom, CGRect frame = {}) {
        return std::shared_ptr<UIButton>(new UIButton(type, frame));
    }
    static std::shared_ptr<UIButton> create(CGRect frame) { return std::shared_ptr<UIButton>(new UIButton(frame)); }

    ButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, State state);
    std::optional<std::string> title(State state) const;
    void setAttributedTitle(std::optional<NSAttributedString> title, State state);
    std::optional<NSAttributedString> attributedTitle(State state) const;
    void setTitleColor(std::optional<UIColor> color, State state);
    std::optional<UIColor> titleColor(State state) const;
    void setImage(std::optional<UIImage> image, State state);
    std::optional<UIImage> image(State state) const;

    std::optional<std::string> currentTitle() const;
    UIColor currentTitleColor() const;
    std::optional<UIImage> currentImage() const;

    // Made on first use and kept as subviews of the button; they show the current title and image.
    std::shared_ptr<UILabel> titleLabel();
    std::shared_ptr<UIImageView> imageView();

    UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(UIEdgeInsets insets);

    // The current title on one line beside the current image, within the content insets. A title needs the
    // installed text measurer: without one the button has no intrinsic metric.
    CGSize intrinsicContentSize() const override;
    // The image and the title side by side, centred within the content insets.
    void layoutSubviews() override;

protected:
    explicit UIButton(ButtonType type = ButtonType::custom, CGRect frame = {});
    explicit UIButton(CGRect frame) : UIButton(ButtonType::custom, frame) {}

    void stateDidChange() override;
    void tintColorDidChange() override;
    void didMoveToSuperview() override;
    void subviewIntrinsicSizeDidChange(UIView& subview) override;

private:
    template <typename T>
    static std::optional<T> lookUp(const std::map<State, T>& values, State state);
    void refresh();
    void attachContentViews();

    ButtonType type_;
    std::map<State, std::string> titles_;
    std::map<State, NSAttributedString> attributedTitles_;
    std::map<State, UIColor> titleColors_;
    std::map<State, UIImage> images_;
    std::shared_ptr<UILabel> titleLabel_ = UILabel::create();
    std::shared_ptr<UIImageView> imageView_ = UIImageView::create();
    UIEdgeInsets contentEdgeInsets_;
};

}  // namespace uikit
