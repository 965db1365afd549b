/*
 * Keeps three separate text inputs, each made by its member initialiser, so they exist before
 * `create` hands them to the page setup. The controller reaches them through the read-only
 * accessors to attach its validation.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcasePageView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"

// Three text inputs in their default configuration: no hint, mask, keyboard or icon.
class UIKItInputFieldsView final : public ShowcasePageView {
public:
    // Get a view from here: `setupPage` is called by this factory, not by the constructor.
    static std::shared_ptr<UIKItInputFieldsView> create(uikit::CGRect frame = {});

    const std::shared_ptr<TextInputView>& tfTest() const { return tfTest_; }
    const std::shared_ptr<TextInputView>& tfTest2() const { return tfTest2_; }
    const std::shared_ptr<TextInputView>& tfTest3() const { return tfTest3_; }

protected:
    using ShowcasePageView::ShowcasePageView;

private:
    std::shared_ptr<TextInputView> tfTest_ = TextInputView::create();
    std::shared_ptr<TextInputView> tfTest2_ = TextInputView::create();
    std::shared_ptr<TextInputView> tfTest3_ = TextInputView::create();
};
