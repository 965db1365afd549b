#pragma once

#include "platform/uikit/views/UIView.h"

// Looks and size of the pages of an image pager.
struct ImageViewerOptions {
    uikit::UIViewContentMode contentMode = uikit::UIViewContentMode::scaleAspectFit;
    uikit::CGFloat cornerRadius = 0;
    uikit::CGFloat heightImage = 0;
    uikit::CGFloat widthImage = 0;
};
