#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Cell/DisclosureCell/DisclosureCellModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the filtered sub-categories screen's controller sees of its view model.
class SubCategoriesWithFilterViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> resetResult;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<std::vector<DisclosureCellModel>>> categories{std::nullopt};
        // The number of products the filter matched in all of them.
        rx::BehaviorRelay<std::optional<std::int64_t>> countProducts{std::nullopt};
    };

    virtual ~SubCategoriesWithFilterViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
