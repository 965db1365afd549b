#pragma once

#include <concepts>
#include <memory>

#include "platform/uikit/views/UIView.h"

// The base of views that build themselves in one step. A subclass's create() hands its new instance to built(),
// which runs setup() once the view is owned, so setup may add subviews, constrain them and bind its own streams.
class CustomView : public uikit::UIView {
protected:
    using UIView::UIView;

    // Creates, styles and constrains the subviews; runs once, right after construction.
    virtual void setup() = 0;

    template <class View>
    requires std::derived_from<View, CustomView>
    static std::shared_ptr<View> built(View* view) {
        std::shared_ptr<View> owned(view);
        static_cast<CustomView&>(*owned).setup();
        return owned;
    }
};
