#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/uikit/text/NSRange.h"

namespace uikit {

class UIResponder;

// The document interface of an editable text: ranges of it, replacing them, and the selection. Positions are
// UTF-16 offsets from the beginning of the document. Replacing does not consult the input's delegate.
class UITextInput {
public:
    virtual ~UITextInput() = default;

    // The offset of the end of the document.
    virtual std::size_t documentLength() const = 0;
    // None when the range does not lie within the document on character boundaries.
    virtual std::optional<std::string> text(NSRange range) const = 0;
    virtual void replace(NSRange range, const std::string& text) = 0;
    // None while the input has no selection.
    virtual std::optional<NSRange> selectedTextRange() const = 0;
    virtual void setSelectedTextRange(std::optional<NSRange> range) = 0;
    // The responder that edits this document.
    virtual const UIResponder& textInputResponder() const = 0;
};

}  // namespace uikit
