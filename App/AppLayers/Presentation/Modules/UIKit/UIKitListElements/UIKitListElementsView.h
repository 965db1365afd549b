/*
 * Declares a page that creates two list components along with itself and exposes them, so that a
 * controller can fill them and follow the radio choice.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcasePageView.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"

// A radio group over a check-box list.
class UIKitListElementsView final : public ShowcasePageView {
public:
    static std::shared_ptr<UIKitListElementsView> create(uikit::CGRect frame = {});

    const std::shared_ptr<RadioGroupView>& radioGroup() const { return radioGroup_; }
    const std::shared_ptr<ListCheckBoxView>& checkBoxList() const { return checkBoxList_; }

protected:
    using ShowcasePageView::ShowcasePageView;

private:
    // Both components are made during construction, so they exist by the time create passes them
    // to setupPage.
    std::shared_ptr<RadioGroupView> radioGroup_ = RadioGroupView::create();
    std::shared_ptr<ListCheckBoxView> checkBoxList_ = ListCheckBoxView::create();
};
