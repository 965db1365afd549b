/*
 * Keeps titles, attributed titles, title colours and images by control state, and shows those of
 * the current state in a label and an image view. The setters change one map and then run refresh,
 * which copies the values that apply to the two subviews and asks for a new size and layout; a
 * change of state runs the same refresh. The subviews can join the tree only once a shared pointer
 * owns the button, so attaching them is tried from several places.
 */
#include "platform/uikit/controls/UIButton.h"

#include <algorithm>
#include <cmath>

namespace uikit {

// No shared pointer owns the button yet, so this refresh fills the label and the image view
// without attaching them.
UIButton::UIButton(ButtonType type, CGRect frame) : UIControl(frame), type_(type) {
    titleLabel_->setFont(UIFont::systemFont(type == ButtonType::system ? 15 : 18));
    refresh();
}

// The state's own entry wins, then the normal one. With "Send" for normal and "Sending" for
// disabled, a highlighted button gets "Send"; without a normal entry it gets nothing.
template <typename T>
std::optional<T> UIButton::lookUp(const std::map<State, T>& values, State state) {
    if (auto it = values.find(state); it != values.end()) return it->second;
    if (auto it = values.find(State::normal); it != values.end()) return it->second;
    return std::nullopt;
}

// No title removes the entry, so the state falls back to the normal title. An empty string stays
// as an entry and blocks that fallback.
void UIButton::setTitle(std::optional<std::string> title, State state) {
    setNeedsDisplay();
    if (title)
        titles_[state] = std::move(*title);
    else
        titles_.erase(state);
    refresh();
}

std::optional<std::string> UIButton::title(State state) const { return lookUp(titles_, state); }

// Assigning through insert_or_assign, unlike operator[], doesn't require a value type with a
// default constructor.
void UIButton::setAttributedTitle(std::optional<NSAttributedString> title, State state) {
    setNeedsDisplay();
    if (title)
        attributedTitles_.insert_or_assign(state, std::move(*title));
    else
        attributedTitles_.erase(state);
    refresh();
}

std::optional<NSAttributedString> UIButton::attributedTitle(State state) const {
    return lookUp(attributedTitles_, state);
}

void UIButton::setTitleColor(std::optional<UIColor> color, State state) {
    setNeedsDisplay();
    if (color)
        titleColors_[state] = *color;
    else
        titleColors_.erase(state);
    refresh();
}

std::optional<UIColor> UIButton::titleColor(State state) const { return lookUp(titleColors_, state); }

void UIButton::setImage(std::optional<UIImage> image, State state) {
    setNeedsDisplay();
    if (image)
        images_.insert_or_assign(state, std::move(*image));
    else
        images_.erase(state);
    refresh();
}

std::optional<UIImage> UIButton::image(State state) const { return lookUp(images_, state); }

// Each lookup falls back to normal by itself, so an attributed title set for normal beats a plain
// title set for the very state the button is in. The same order holds in refresh.
std::optional<std::string> UIButton::currentTitle() const {
    if (const auto attributed = attributedTitle(state())) return attributed->string();
    return title(state());
}

// A colour set for normal also applies while the button is disabled, through the fallback; the
// system grey comes in only when neither state has a colour.
UIColor UIButton::currentTitleColor() const {
    if (const auto color = titleColor(state())) return *color;
    if (type_ == ButtonType::system) return isEnabled() ? tintColor() : UIColor::systemGray();
    return UIColor::white();
}

std::optional<UIImage> UIButton::currentImage() const { return image(state()); }

std::shared_ptr<UILabel> UIButton::titleLabel() {
    attachContentViews();
    return titleLabel_;
}

std::shared_ptr<UIImageView> UIButton::imageView() {
    attachContentViews();
    return imageView_;
}

void UIButton::setContentEdgeInsets(UIEdgeInsets insets) {
    setNeedsDisplay();
    // The insets count both in the button's size and in the placing of its content, so both have
    // to be worked out again.
    contentEdgeInsets_ = insets;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

// Widths add up and the greater height counts. An image of 20 by 20, a title of 50 by 18 and
// insets of 8 on each side give 86 by 36.
CGSize UIButton::intrinsicContentSize() const {
    CGSize content;
    if (titleLabel_->text()) {
        content = titleLabel_->intrinsicContentSize();
        // The marker is passed on as it is; adding the image and insets to it would give a false
        // width.
        if (content.width == noIntrinsicMetric) return {noIntrinsicMetric, noIntrinsicMetric};
    }
    if (const auto image = currentImage()) {
        content.width += image->size().width;
        content.height = std::max(content.height, image->size().height);
    }
    const UIEdgeInsets& insets = contentEdgeInsets_;
    return {content.width + insets.left + insets.right, content.height + insets.top + insets.bottom};
}

void UIButton::stateDidChange() { refresh(); }

void UIButton::tintColorDidChange() {
    // A system button's title takes the tint unless it has a colour of its own.
    titleLabel_->setTextColor(currentTitleColor());
}

// A button placed in a superview is owned by then, so the content views left out during
// construction can join.
void UIButton::didMoveToSuperview() {
    UIControl::didMoveToSuperview();
    attachContentViews();
}

void UIButton::subviewIntrinsicSizeDidChange(UIView& subview) {
    // The title is measured through the label, so a font set on the label itself resizes the button.
    if (&subview == titleLabel_.get()) invalidateIntrinsicContentSize();
}

// The subviews hold copies of what the maps and the state give, so this has to run after a change
// to either.
void UIButton::refresh() {
    if (const auto attributed = attributedTitle(state()))
        titleLabel_->setAttributedText(attributed);
    else
        titleLabel_->setText(title(state()));
    titleLabel_->setTextColor(currentTitleColor());
    const bool system = type_ == ButtonType::system;
    auto image = currentImage();
    // A system button draws its images in its tint unless they ask for their own colours; a custom one
    // fades an image that has no look of its own for the disabled state.
    if (image && system && image->renderingMode() == UIImage::RenderingMode::automatic)
        image = image->withRenderingMode(UIImage::RenderingMode::alwaysTemplate);
    imageView_->setImage(image);
    // Without a value here, the image view loses the grey it got while the button was disabled.
    imageView_->setTintColor(system && !isEnabled() ? std::optional(UIColor::systemGray()) : std::nullopt);
    // Asks the map itself, as currentImage would fall back to normal. A disabled custom button
    // with only a normal image fades to 0.4; one with an image for disabled keeps the full alpha.
    const bool fadedImage = !system && !isEnabled() && !images_.contains(state());
    const bool highlightedSystem = system && isHighlighted();
    imageView_->setAlpha(highlightedSystem ? 0.2 : fadedImage ? 0.4 : 1);
    titleLabel_->setAlpha(highlightedSystem ? 0.2 : 1);
    // Only a missing title hides the label; an empty one does not.
    titleLabel_->setHidden(!titleLabel_->text());
    imageView_->setHidden(!imageView_->image());
    attachContentViews();
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void UIButton::layoutSubviews() {
    const CGRect content = bounds().insetBy(contentEdgeInsets_);
    const CGSize imageSize = imageView_->image() ? imageView_->image()->size() : CGSize{};
    CGSize titleSize;
    if (titleLabel_->text() && !titleLabel_->text()->empty()) {
        titleSize = titleLabel_->intrinsicContentSize();
        if (titleSize.width == noIntrinsicMetric) titleSize = {};
        // The image keeps its size and the title gives way: in a content width of 100 with an
        // image of 20, a title of 120 gets 80. An image wider than the content leaves it 0, not a
        // negative width.
        titleSize.width = std::min(titleSize.width, std::max(0.0, content.width() - imageSize.width));
    }
    // Whole points, so that text and images fall on pixels.
    const CGFloat left = std::round(content.midX() - (imageSize.width + titleSize.width) / 2);
    // Both frames start from the same rounded left edge, so they meet without a gap. With a middle
    // of 50 and widths of 20 and 30, the image starts at 25 and the title at 45.
    imageView_->setFrame({left, std::round(content.midY() - imageSize.height / 2), imageSize.width, imageSize.height});
    titleLabel_->setFrame(
        {left + imageSize.width, std::round(content.midY() - titleSize.height / 2), titleSize.width, titleSize.height});
}

void UIButton::attachContentViews() {
    // Subviews need the button to be owned already; until then the label and image view wait outside the tree.
    if (weak_from_this().expired() || imageView_->superview()) return;
    // The image view goes in first, so the label lies above it. The check above looks at the image
    // view alone, so the two must be added together.
    addSubview(imageView_);
    addSubview(titleLabel_);
}

}  // namespace uikit
