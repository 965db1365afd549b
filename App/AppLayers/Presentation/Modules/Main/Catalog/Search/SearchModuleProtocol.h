#pragma once

#include <optional>
#include <string>

#include "platform/rx/PublishRelay.h"

// What a flow feeds to and follows of the search screen.
class SearchModuleProtocol {
public:
    struct ModuleInput {
        // The text to show in the field; none for an empty field.
        rx::PublishRelay<std::optional<std::string>> item;
    };
    struct ModuleOutput {
        // The text to search for.
        rx::PublishRelay<std::string> search;
    };

    virtual ~SearchModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
