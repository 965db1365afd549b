#pragma once

#include <string>

namespace uikit {
class UILabel;
class UIStackView;
class UIView;
}  // namespace uikit

// The white sheet of the bottom pop-ups: `background` with only its upper corners rounded, `column` (a vertical
// stack over the whole panel) for the rows, and `title` styled as the sheets' centred title showing `text`. The
// caller adds the title to the column where its sheet wants it.
void setupBottomPanel(uikit::UIView& panel, uikit::UIView& background, uikit::UIStackView& column, uikit::UILabel& title,
                      const std::string& text);
