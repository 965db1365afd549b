#pragma once

#include <string>

#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the login screen's controller sees of its view model.
class LoginViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<std::string> login;
        rx::PublishRelay<std::string> password;
        rx::PublishRelay<rx::Unit> authorize;
        rx::PublishRelay<rx::Unit> recoveryPassword;
        rx::PublishRelay<rx::Unit> createAccount;
        rx::PublishRelay<rx::Unit> didActivateLogin;
        // The answers to `startDataError`: load the start-up data again, or go on without it.
        rx::PublishRelay<rx::Unit> retryStartData;
        rx::PublishRelay<rx::Unit> skipStartData;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<bool> isEnabledLogIn{false};
        rx::BehaviorRelay<TextInputView::ValidationState> loginValidationState{TextInputView::ValidationState::undefined()};
        rx::BehaviorRelay<TextInputView::ValidationState> passwordValidationState{
            TextInputView::ValidationState::undefined()};
        rx::PublishRelay<std::string> login;
        rx::BehaviorRelay<bool> registrationAvailable{false};
        // The start-up data failed to load again after a sign-in; the tokens are stored.
        rx::PublishRelay<rx::Error> startDataError;
    };

    virtual ~LoginViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
