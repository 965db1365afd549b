#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Filter/ProductFilterShort.h"
#include "Corvel/Products/ProductShort.h"
#include "Corvel/Promontion/Promotion.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the catalogue flow feeds to and follows of a product list. A list is of a category (optionally under a
// filter), of a promotion or of a search; the promotion and the filter are in the input before the view model
// is made, the category and the search text come after.
class ProductsListModuleProtocol {
public:
    struct ModuleInput {
        rx::BehaviorRelay<std::optional<corvel::Promotion>> promotion{std::nullopt};
        rx::PublishRelay<corvel::ProductCategory> category;
        rx::BehaviorRelay<std::optional<std::vector<corvel::ProductFilterShort>>> filter{std::nullopt};
        // Each text starts a search from the first page.
        rx::BehaviorRelay<std::optional<std::string>> searchString{std::nullopt};

        static ModuleInput make(std::optional<std::vector<corvel::ProductFilterShort>> filter,
                                std::optional<corvel::Promotion> promotion) {
            ModuleInput input;
            input.filter.accept(std::move(filter));
            input.promotion.accept(std::move(promotion));
            return input;
        }
    };
    struct ModuleOutput {
        rx::PublishRelay<corvel::ProductShort> product;
        rx::PublishRelay<rx::Unit> contract;
        // The filter screen for this category and filter.
        rx::PublishRelay<std::pair<corvel::ProductCategory, std::vector<corvel::ProductFilterShort>>> filter;
        // The search screen with this text; none for a list that is not a search.
        rx::PublishRelay<std::optional<std::string>> search;
    };

    virtual ~ProductsListModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
