#pragma once

#include <optional>
#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"

// What the search screen's controller sees of its view model.
class SearchViewModelProtocol {
public:
    struct Commands {
        // The find button with the text entered.
        rx::PublishRelay<std::string> search;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        // The text for the search field.
        rx::BehaviorRelay<std::optional<std::string>> searchString{std::nullopt};
    };

    virtual ~SearchViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
