#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/SavedSetChange.h"
#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Filter/ProductFilterShort.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"

// What the opener of the filter screen feeds and hears. The opener routes every output: the matching categories,
// a product list, the saved set list.
class ProductFilterModuleProtocol {
public:
    enum class Context { product, subcategories };

    struct ModuleInput {
        ModuleInput(std::optional<corvel::ProductCategory> category,
                    std::optional<std::vector<corvel::ProductFilterShort>> filter) {
            this->category.accept(std::move(category));
            this->filter.accept(std::move(filter));
        }

        rx::BehaviorRelay<std::optional<corvel::ProductCategory>> category{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<corvel::ProductFilterShort>>> filter{std::nullopt};
        // The set chosen on the saved set list.
        rx::BehaviorRelay<std::optional<corvel::UserProductFilter>> userFilter{std::nullopt};
        // A change the editor stored: the applied set, renamed or updated, is applied as it now is; deleted, it
        // is no longer applied.
        rx::PublishRelay<SavedSetChange> setChanged;
        rx::BehaviorRelay<Context> context{Context::product};
    };

    // Two or more categories matched the applied query.
    struct FilteredCategories {
        std::vector<corvel::ProductCategory> categories;
        std::vector<corvel::ProductFilterShort> filter;
        std::optional<std::int64_t> productsCount;
    };
    // One category holds the products of the applied query.
    struct FilteredProductList {
        corvel::ProductCategory category;
        std::vector<corvel::ProductFilterShort> filter;
    };
    struct ModuleOutput {
        rx::PublishRelay<FilteredCategories> showFilteredCategories;
        rx::PublishRelay<FilteredProductList> showProductList;
        // The customer asked for the saved set list; carries the name of the set shown in the set field.
        rx::PublishRelay<std::optional<std::string>> changeCustomSet;
    };

    virtual ~ProductFilterModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
