#pragma once

#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the registration form's controller sees of its view model.
class RegistrationViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<std::string> phone;
        rx::PublishRelay<std::string> fisrtName;
        rx::PublishRelay<std::string> surnameName;
        rx::PublishRelay<std::string> secondName;
        rx::PublishRelay<rx::Unit> region;
        rx::PublishRelay<std::string> password;
        rx::PublishRelay<std::string> passwordConfirm;
        rx::PublishRelay<rx::Unit> serviceTerms;
        rx::PublishRelay<rx::Unit> privacyPolicy;
        rx::PublishRelay<rx::Unit> privateDataAgreement;
        rx::PublishRelay<rx::Unit> registration;
        // The agreement box's new state after each tap.
        rx::PublishRelay<bool> didAgreeWithConditions;
    };
    struct Bindings {
        // The personal-data agreement's text is being fetched.
        rx::PublishRelay<bool> networkActivity;
        // The registration request runs.
        rx::PublishRelay<bool> registerActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::string> phone{""};
        rx::BehaviorRelay<std::string> fisrtName{""};
        rx::BehaviorRelay<std::string> surnameName{""};
        rx::BehaviorRelay<std::string> secondName{""};
        rx::BehaviorRelay<std::string> password{""};
        rx::BehaviorRelay<std::string> passwordConfirm{""};
        rx::BehaviorRelay<bool> btnRegisterIsEnabled{false};
        rx::BehaviorRelay<TextInputView::ValidationState> passwordValidState{TextInputView::ValidationState::undefined()};
        rx::BehaviorRelay<TextInputView::ValidationState> passwordConfirmValidState{
            TextInputView::ValidationState::undefined()};
        // The chosen region's title.
        rx::BehaviorRelay<std::optional<std::string>> region{std::nullopt};
        // The service terms and the privacy policy can be opened: their paths were in the settings.
        rx::BehaviorRelay<bool> documentsAvailable{false};
    };

    virtual ~RegistrationViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
