#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/NSRange.h"

namespace uikit {

// The document of a text field or a text view: its text, the attributed text it was given (until the next
// edit), and the selection, all in UTF-16 units. The views add their delegates and redrawing around it.
class EditableText {
public:
    const std::string& string() const { return text_; }
    const std::optional<NSAttributedString>& attributed() const { return attributed_; }
    // None while the view is not being edited.
    const std::optional<NSRange>& selection() const { return selection_; }
    std::size_t length() const { return utf16Length(text_); }
    // None when `range` does not lie within the text on character boundaries.
    std::optional<std::string> text(NSRange range) const { return substring(text_, range); }

    // Text set by code: the caret, if any, goes to the end.
    void set(std::optional<std::string> text);
    void setAttributed(std::optional<NSAttributedString> text);

    // Where typing goes: the selection, or the end of the text without one.
    NSRange insertionRange() const;
    // What the delete key takes: the selection, else the character before the caret; none at the start.
    std::optional<NSRange> deletionRange() const;
    // Replaces `range` and puts the caret after the replacement; answers false, changing nothing, when the
    // range does not lie within the text.
    bool replace(NSRange range, std::string_view replacement);
    // Keeps the selection when `range` does not lie within the text.
    void select(std::optional<NSRange> range);

    // Editing begins with the caret at the end and ends with no selection.
    void beginEditing() { selection_ = NSRange{length(), 0}; }
    void endEditing() { selection_.reset(); }

private:
    std::string text_;
    std::optional<NSAttributedString> attributed_;
    std::optional<NSRange> selection_;
};

}  // namespace uikit
