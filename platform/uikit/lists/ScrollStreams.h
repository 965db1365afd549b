#pragma once

#include <memory>

#include "platform/rx/Observable.h"
#include "platform/uikit/views/Geometry.h"

namespace uikit {

class UIScrollView;

// The scroll view's content offset now, then after every change (drags and programmatic changes alike). The
// scroll view is held weakly.
rx::Observable<CGPoint> contentOffset(const std::shared_ptr<UIScrollView>& scrollView);

}  // namespace uikit
