/*
 * Gives a controller two groups of relays, one to send commands through and one to read what the
 * list shows, so that it depends on no concrete view model class.
 */
#pragma once

#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterCellModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the saved set list's controller sees of its view model.
class UserFilterListViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> apply;
    };
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        // Starts as nullopt, which keeps "no list yet" apart from a list that is there but empty.
        rx::BehaviorRelay<std::optional<std::vector<UserFilterCellModel>>> filterCells{std::nullopt};
        rx::BehaviorRelay<bool> btnApplyEnabled{false};
    };

    virtual ~UserFilterListViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
