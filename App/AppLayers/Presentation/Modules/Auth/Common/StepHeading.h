#pragma once

#include "platform/uikit/text/NSAttributedString.h"

namespace uikit {
class UILabel;
}

// The heading of the restore steps: the title in ProximaNova-Bold 24 and black, the explanation under it in
// MyriadPro-Regular 14 and dark grey, both on any number of lines.
void styleStepHeading(uikit::UILabel& title, uikit::UILabel& info, uikit::NSTextAlignment alignment);
