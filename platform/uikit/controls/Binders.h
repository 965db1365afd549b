#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/rx/Binder.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/views/UIImage.h"

namespace uikit {

class UIActivityIndicatorView;
class UIControl;
class UIImageView;
class UILabel;
class UITextField;
class UIView;

// Binder forms of the toolkit's properties, for binding a view model's state to its views:
// `viewModel.title.bind(uikit::textBinding(lblTitle))`. Each holds its view weakly (values for a view that is
// gone are dropped) and sets the property on the main run loop, whichever thread the value comes from.

rx::Binder<std::optional<std::string>> textBinding(const std::shared_ptr<UILabel>& label);
rx::Binder<std::optional<std::string>> textBinding(const std::shared_ptr<UITextField>& field);
rx::Binder<std::optional<NSAttributedString>> attributedTextBinding(const std::shared_ptr<UILabel>& label);
rx::Binder<std::optional<NSAttributedString>> attributedTextBinding(const std::shared_ptr<UITextField>& field);
rx::Binder<bool> hiddenBinding(const std::shared_ptr<UIView>& view);
rx::Binder<CGFloat> alphaBinding(const std::shared_ptr<UIView>& view);
rx::Binder<bool> enabledBinding(const std::shared_ptr<UIControl>& control);
rx::Binder<bool> selectedBinding(const std::shared_ptr<UIControl>& control);
rx::Binder<std::optional<UIImage>> imageBinding(const std::shared_ptr<UIImageView>& imageView);
// true starts the spinner, false stops it.
rx::Binder<bool> animatingBinding(const std::shared_ptr<UIActivityIndicatorView>& indicator);

}  // namespace uikit
