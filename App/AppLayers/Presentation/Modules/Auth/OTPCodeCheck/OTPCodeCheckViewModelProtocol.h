/*
 * Splits the traffic between controller and view model into commands going in and bindings coming
 * out, both reached through const references, as relays accept values even when const.
 */
#pragma once

#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the code check's controller sees of its view model.
class OTPCodeCheckViewModelProtocol {
public:
    struct SuccessMessage {
        std::string title;
        std::string message;
    };
    struct Commands {
        rx::PublishRelay<rx::Unit> cancel;
        // The field's whole text after every change.
        rx::PublishRelay<std::string> code;
        rx::PublishRelay<rx::Unit> resendCode;
        // Sent when the success alert is confirmed, not when the server accepts the code.
        rx::PublishRelay<rx::Unit> confirmSuccess;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        // Behavior relays replay their value, so a new subscriber starts with the button hidden.
        rx::BehaviorRelay<bool> resendButtonHidden{true};
        rx::BehaviorRelay<std::string> resendTimeoutSeconds{""};
        rx::BehaviorRelay<std::string> infoText{""};
        rx::PublishRelay<rx::Unit> clearInput;
        rx::PublishRelay<SuccessMessage> success;
    };

    virtual ~OTPCodeCheckViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
