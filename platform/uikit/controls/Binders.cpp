/*
 * Turns property setters of views into binders, so that a stream's values can be written straight
 * to a view. Most functions only choose a setter and a value type and leave the rest to one
 * template helper. The spinner's binder is built by hand, since it has to choose between two
 * methods. Making a binder sets nothing on the view; that happens when a value arrives.
 */
#include "platform/uikit/controls/Binders.h"

#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIControl.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
namespace {

// A binder that hands each value to `setter` of `view`.
template <class T, class V, class Setter>
rx::Binder<T> setting(const std::shared_ptr<V>& view, Setter setter) {
    // Only the setter is captured. The view arrives as the argument, so the closure adds no owner
    // to it.
    return rx::Binder<T>(view, [setter](V& target, const T& value) { (target.*setter)(value); });
}

}  // namespace

rx::Binder<std::optional<std::string>> textBinding(const std::shared_ptr<UILabel>& label) {
    // The value type is spelled out because it can't be deduced from the arguments. The setter's
    // type is deduced, so an overloaded setter would not compile here.
    return setting<std::optional<std::string>>(label, &UILabel::setText);
}

rx::Binder<std::optional<std::string>> textBinding(const std::shared_ptr<UITextField>& field) {
    return setting<std::optional<std::string>>(field, &UITextField::setText);
}

rx::Binder<std::optional<NSAttributedString>> attributedTextBinding(const std::shared_ptr<UILabel>& label) {
    return setting<std::optional<NSAttributedString>>(label, &UILabel::setAttributedText);
}

rx::Binder<std::optional<NSAttributedString>> attributedTextBinding(const std::shared_ptr<UITextField>& field) {
    return setting<std::optional<NSAttributedString>>(field, &UITextField::setAttributedText);
}

rx::Binder<bool> hiddenBinding(const std::shared_ptr<UIView>& view) { return setting<bool>(view, &UIView::setHidden); }

rx::Binder<CGFloat> alphaBinding(const std::shared_ptr<UIView>& view) {
    return setting<CGFloat>(view, &UIView::setAlpha);
}

rx::Binder<bool> enabledBinding(const std::shared_ptr<UIControl>& control) {
    return setting<bool>(control, &UIControl::setEnabled);
}

rx::Binder<bool> selectedBinding(const std::shared_ptr<UIControl>& control) {
    return setting<bool>(control, &UIControl::setSelected);
}

rx::Binder<std::optional<UIImage>> imageBinding(const std::shared_ptr<UIImageView>& imageView) {
    return setting<std::optional<UIImage>>(imageView, &UIImageView::setImage);
}

rx::Binder<bool> animatingBinding(const std::shared_ptr<UIActivityIndicatorView>& indicator) {
    // Starting and stopping also show or hide a spinner that hides when stopped. A repeated true
    // keeps the turn already due.
    return rx::Binder<bool>(indicator, [](UIActivityIndicatorView& target, bool animating) {
        if (animating)
            target.startAnimating();
        else
            target.stopAnimating();
    });
}

}  // namespace uikit
