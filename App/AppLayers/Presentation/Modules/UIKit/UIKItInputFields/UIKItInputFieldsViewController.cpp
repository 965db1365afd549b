/*
 * Validates the three fields in a loop that stays inside the screen: each text a field emits is
 * mapped to a state, and the state goes back into the input of that same field. The view model
 * takes no part in it.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsViewController.h"

#include "App/Mask/Characters.h"

std::shared_ptr<UIKItInputFieldsViewController> UIKItInputFieldsViewController::create() {
    return std::shared_ptr<UIKItInputFieldsViewController>(new UIKItInputFieldsViewController());
}

UIKItInputFieldsViewController::~UIKItInputFieldsViewController() {
    logRelease("UIKItInputFieldsViewController");
}

void UIKItInputFieldsViewController::viewDidLoad() {
    ShowcaseViewController::viewDidLoad();
    hideBackButtonTitle();
    setTitle("Input fields");
    bindFields();
    bindError();
}

// The limit itself is already invalid: "ab" counts 2 and gives undefined, "abc" counts 3 and gives
// the message.
TextInputView::ValidationState UIKItInputFieldsViewController::validationState(std::string_view text) {
    return characterCount(text) >= 3 ? TextInputView::ValidationState::invalid("Tooo long")
                                     : TextInputView::ValidationState::undefined();
}

void UIKItInputFieldsViewController::bindFields() {
    const auto& view = *customView();
    for (const auto& field : {view.tfTest(), view.tfTest2(), view.tfTest3()}) {
        // Both ends of the binding belong to the same field, so one field's text never changes the
        // state of another.
        field->output.value.asObservable()
            .map([](const std::string& text) { return validationState(text); })
            .bind(field->input.validationState)
            .disposed(bag_);
    }
}
