#pragma once

#include "platform/uikit/views/Geometry.h"

namespace uikit {
class UILabel;
}

// Applies a paragraph style with this line spacing and line-height multiple over the label's whole text,
// keeping the text's other attributes. A label without text is left alone.
void setLineSpacing(uikit::UILabel& label, uikit::CGFloat lineSpacing, uikit::CGFloat lineHeightMultiple);
