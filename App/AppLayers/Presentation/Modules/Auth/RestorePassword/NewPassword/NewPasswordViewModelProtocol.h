#pragma once

#include <string>

#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the new password step's controller sees of its view model.
class NewPasswordViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> cancel;
        rx::PublishRelay<rx::Unit> next;
        rx::PublishRelay<std::string> password;
        rx::PublishRelay<std::string> passwordConfirm;
    };
    struct Bindings {
        // Never emitted: the step sends nothing to the server; bound as on every screen.
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<bool> btnNextEnabled{false};
        rx::BehaviorRelay<TextInputView::ValidationState> passwordValidationState{
            TextInputView::ValidationState::undefined()};
        rx::BehaviorRelay<TextInputView::ValidationState> passwordConfirmValidationState{
            TextInputView::ValidationState::undefined()};
    };

    virtual ~NewPasswordViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
