#pragma once

#include <optional>
#include <string>

#include "platform/rx/BehaviorRelay.h"

// What a flow sees of the feedback form: the order a question is about, if any. The customer leaves with the
// back button.
class FeedbackModuleProtocol {
public:
    struct ModuleInput {
        // Followed for the form's whole life.
        rx::BehaviorRelay<std::optional<std::string>> orderId{std::nullopt};
    };
    struct ModuleOutput {};

    virtual ~FeedbackModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
