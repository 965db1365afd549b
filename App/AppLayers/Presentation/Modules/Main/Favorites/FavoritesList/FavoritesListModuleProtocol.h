#pragma once

#include "Corvel/Products/ProductShort.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the favourites tab's flow sees of the list: nothing to feed; the product to open, the request for the
// contract choice and the jump to the catalogue come out.
class FavoritesListModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> contract;
        rx::PublishRelay<corvel::ProductShort> product;
        rx::PublishRelay<rx::Unit> gotoCatalog;
    };

    virtual ~FavoritesListModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
