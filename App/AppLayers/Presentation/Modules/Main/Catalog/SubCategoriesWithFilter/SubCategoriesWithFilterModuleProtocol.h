#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Filter/ProductFilterShort.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the catalogue flow feeds to and follows of the sub-categories a filter matched.
class SubCategoriesWithFilterModuleProtocol {
public:
    struct ModuleInput {
        rx::BehaviorRelay<std::optional<corvel::ProductCategory>> category{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<corvel::ProductCategory>>> categories{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<corvel::ProductFilterShort>>> filter{std::nullopt};
        rx::BehaviorRelay<std::optional<std::int64_t>> countProduct{std::nullopt};
    };
    struct ModuleOutput {
        // The product list of this sub-category under this filter.
        rx::PublishRelay<std::pair<corvel::ProductCategory, std::vector<corvel::ProductFilterShort>>> products;
        rx::PublishRelay<rx::Unit> finish;
    };

    virtual ~SubCategoriesWithFilterModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
