#pragma once

#include <memory>

#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/views/UIView.h"

namespace render::testing {

// A square whose colour changes; it asks to be drawn again only when told to, so a test can make a view that
// changes what it shows without asking to be drawn.
class Swatch : public uikit::UIView {
public:
    static std::shared_ptr<Swatch> create(uikit::CGRect frame) { return std::shared_ptr<Swatch>(new Swatch(frame)); }

    void setColor(uikit::UIColor color, bool asksToBeDrawn) {
        color_ = color;
        if (asksToBeDrawn) setNeedsDisplay();
    }
    void draw(uikit::CGContext& context, uikit::CGRect) const override { context.fill(bounds(), color_); }

protected:
    using UIView::UIView;

private:
    uikit::UIColor color_ = uikit::UIColor::white();
};

}  // namespace render::testing
