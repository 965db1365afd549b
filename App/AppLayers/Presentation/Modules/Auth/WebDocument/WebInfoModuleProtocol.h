#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What a flow sees of the document screen, and the document it is given.
class WebInfoModuleProtocol {
public:
    // A complete page address, or a text shown as it is.
    struct Url {
        std::string address;
        bool operator==(const Url&) const = default;
    };
    struct Text {
        std::string text;
        bool operator==(const Text&) const = default;
    };
    using WebInfoSource = std::variant<Url, Text>;

    struct WebViewInfo {
        // Already localised.
        std::string title;
        WebInfoSource source;
        bool operator==(const WebViewInfo&) const = default;
    };

    // Values fed in after the screen is built reach it as the first ones did.
    struct ModuleInput {
        rx::BehaviorRelay<std::optional<std::string>> url{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> text{std::nullopt};
        rx::BehaviorRelay<std::string> title{""};

        ModuleInput() = default;
        explicit ModuleInput(const WebViewInfo& info);
    };
    struct ModuleOutput {
        // The back button: the flow pops the screen.
        rx::PublishRelay<rx::Unit> finish;
    };

    virtual ~WebInfoModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
