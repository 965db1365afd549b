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

// What the saved set editor's controller sees of its view model.
class EditUserFilterViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<FilterContainerModel::Action> selectFilter;
        // A closed chip.
        rx::PublishRelay<FilterValueKey> deleteFilter;
        // A name confirmed with the current set's tab: saves over the set after the save button, else renames.
        rx::PublishRelay<std::string> changeName;
        // A name confirmed with the new set's tab.
        rx::PublishRelay<std::string> newName;
        rx::PublishRelay<rx::Unit> saveFilter;
        // Sent once the customer confirmed the deletion.
        rx::PublishRelay<rx::Unit> deleteFilterSet;
        rx::PublishRelay<rx::Unit> resetAll;
        // The pencil button.
        rx::PublishRelay<rx::Unit> didChangeName;
        // The naming pop-up has gone, confirmed or not.
        rx::PublishRelay<rx::Unit> nameEditorClosed;
    };
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<std::vector<FilterTagCellModel>>> filterTagCells{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<FilterContainerModel::ModelItem>>> filterItems{std::nullopt};
        rx::PublishRelay<std::string> userSetHint;
        // The save button.
        rx::BehaviorRelay<bool> isEnabledApply{false};
        // The name shown in the header.
        rx::BehaviorRelay<std::optional<std::string>> nameFilter{std::nullopt};
        // The name to rename, and the name to offer for saving.
        rx::PublishRelay<std::string> editFilterName;
        rx::PublishRelay<std::string> saveFilter;
        rx::PublishRelay<rx::Unit> didEditFilterName;
        rx::PublishRelay<rx::Unit> dismissEditName;
    };

    virtual ~EditUserFilterViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
