#pragma once

#include <string>

#include "Corvel/Products/ProductShort.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What a flow feeds the product card (the product, then the caption of the screen that opened it) and follows.
class ProductModuleProtocol {
public:
    struct ModuleInput {
        rx::PublishRelay<corvel::ProductShort> product;
        rx::PublishRelay<std::string> title;
    };
    struct ModuleOutput {
        // The customer wants to choose a contract.
        rx::PublishRelay<rx::Unit> contract;
        // A related product was opened.
        rx::PublishRelay<corvel::ProductShort> product;
    };

    virtual ~ProductModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
