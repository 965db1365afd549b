#pragma once

#include <memory>
#include <string_view>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsView.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsViewModelProtocol.h"

// The input fields demo, titled "Input fields": each field on its own calls a text of three characters or more
// "Tooo long".
class UIKItInputFieldsViewController final
    : public ShowcaseViewController<UIKItInputFieldsView, UIKItInputFieldsViewModelProtocol> {
public:
    static std::shared_ptr<UIKItInputFieldsViewController> create();
    ~UIKItInputFieldsViewController() override;

    void viewDidLoad() override;

    // The demo's rule, in user-perceived characters; it never answers valid.
    static TextInputView::ValidationState validationState(std::string_view text);

protected:
    UIKItInputFieldsViewController() : ShowcaseViewController(Bar::shownWhileOnScreen) {}

private:
    void bindFields();
};
