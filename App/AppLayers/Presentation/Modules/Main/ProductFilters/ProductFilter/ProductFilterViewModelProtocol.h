#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterTagCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the filter screen's controller sees of its view model.
class FilterViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<FilterContainerModel::Action> selectFilter;
        // A closed chip.
        rx::PublishRelay<FilterValueKey> deleteFilter;
        // The name shown in the set field.
        rx::PublishRelay<std::optional<std::string>> selectSet;
        rx::PublishRelay<rx::Unit> applyFilter;
        rx::PublishRelay<rx::Unit> saveFilter;
        rx::PublishRelay<rx::Unit> resetAll;
        // A name confirmed for the applied set.
        rx::PublishRelay<std::string> changeName;
        // A name confirmed for a new set.
        rx::PublishRelay<std::string> newName;
    };
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::BehaviorRelay<std::optional<std::vector<FilterTagCellModel>>> filterTagCells{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<FilterContainerModel::ModelItem>>> filterItems{std::nullopt};
        rx::PublishRelay<std::string> userSetHint;
        // The applied set's name; "" after a reset.
        rx::BehaviorRelay<std::optional<std::string>> userSet{std::nullopt};
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<bool> isEnabledApply{false};
        rx::BehaviorRelay<bool> isEnabledSavedSet{false};
        // The name to offer in the naming pop-up: the applied set's, none or "" without one.
        rx::PublishRelay<std::optional<std::string>> saveFilter;
        rx::PublishRelay<rx::Unit> dismissCreateFilter;
        rx::BehaviorRelay<bool> isVisibleSelectSet{false};
        rx::PublishRelay<rx::Unit> didEditFilterName;
        rx::PublishRelay<std::string> showAlert;
    };

    virtual ~FilterViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
