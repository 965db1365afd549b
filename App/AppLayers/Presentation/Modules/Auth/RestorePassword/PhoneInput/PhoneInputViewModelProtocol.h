/*
 * Splits the screen's traffic in two: user actions go in through the commands, display state comes
 * out through the bindings. Publish relays carry events without replay, while behavior relays hand
 * their latest value to a late subscriber.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the phone step's controller sees of its view model.
class PhoneInputViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> cancel;
        rx::PublishRelay<std::string> phone;
        rx::PublishRelay<rx::Unit> next;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        // Off until a long enough phone is typed or a profile supplies one.
        rx::BehaviorRelay<bool> btnNextEnabled{false};
        // A phone for the field to show.
        rx::BehaviorRelay<std::optional<std::string>> phoneNumber{std::nullopt};
        // Turned off when the phone comes from the profile.
        rx::BehaviorRelay<bool> isEditable{true};
        rx::BehaviorRelay<std::optional<std::string>> description{std::nullopt};
    };

    virtual ~PhoneInputViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
