#pragma once

#include <optional>
#include <string>

#include "Corvel/Products/ProductShort.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the cart coordinator sees of the cart screen.
class CartModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> openCatalog;
        rx::PublishRelay<corvel::ProductShort> product;
        rx::PublishRelay<rx::Unit> createRequest;
        rx::PublishRelay<rx::Unit> changeContract;
        // The number of lines as text, none for an empty cart: what the tab's badge shows. Replays the latest.
        rx::BehaviorRelay<std::optional<std::string>> countProduct{std::nullopt};
    };

    virtual ~CartModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
