#pragma once

#include "Corvel/Categories/ProductCategory.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the catalogue flow sees of the root screen: nothing to feed, and the customer's choices.
class CatalogModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        // A category with sub-categories was chosen.
        rx::PublishRelay<corvel::ProductCategory> category;
        // A category holding products was chosen.
        rx::PublishRelay<corvel::ProductCategory> products;
        rx::PublishRelay<rx::Unit> showMenu;
        rx::PublishRelay<rx::Unit> contract;
        // The region changed: the flow returns to the root, which reloads.
        rx::PublishRelay<rx::Unit> popToRoot;
        rx::PublishRelay<rx::Unit> promotion;
        rx::PublishRelay<rx::Unit> search;
    };

    virtual ~CatalogModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
