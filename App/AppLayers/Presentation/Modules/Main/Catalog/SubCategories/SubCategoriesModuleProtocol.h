#pragma once

#include <vector>

#include "Corvel/Categories/ProductCategory.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the catalogue flow feeds to and follows of a level of the category tree.
class SubCategoriesModuleProtocol {
public:
    struct ModuleInput {
        // The parent: its children load, and its title becomes the screen's.
        rx::PublishRelay<corvel::ProductCategory> category;
        // Children to show as they are, without a load.
        rx::PublishRelay<std::vector<corvel::ProductCategory>> categories;
    };
    struct ModuleOutput {
        // A child with children of its own was chosen.
        rx::PublishRelay<corvel::ProductCategory> category;
        // A child holding products was chosen.
        rx::PublishRelay<corvel::ProductCategory> products;
        rx::PublishRelay<rx::Unit> contract;
        // The filter of the parent category.
        rx::PublishRelay<corvel::ProductCategory> filter;
        rx::PublishRelay<rx::Unit> search;
    };

    virtual ~SubCategoriesModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
