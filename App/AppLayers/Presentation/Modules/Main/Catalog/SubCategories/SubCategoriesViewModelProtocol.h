/*
 * Splits the traffic between controller and view model by direction: the controller pushes taps
 * into the commands and listens to the bindings. Lasting state sits in behaviour relays, which
 * hand their current value to a late subscriber, while taps and errors go through publish relays
 * and reach just those subscribed at that moment.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Cell/DisclosureCell/DisclosureCellModel.h"
#include "Corvel/Account/Contract.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the sub-categories screen's controller sees of its view model.
class SubCategoriesViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> changeContract;
        rx::PublishRelay<rx::Unit> filter;
        rx::PublishRelay<rx::Unit> search;
    };
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        // Nullopt means no rows have been set yet; an empty vector means the level has no
        // children.
        rx::BehaviorRelay<std::optional<std::vector<DisclosureCellModel>>> categories{std::nullopt};
        // The parent category's title.
        rx::BehaviorRelay<std::optional<std::string>> title{std::nullopt};
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
    };

    virtual ~SubCategoriesViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
