#pragma once

#include <optional>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/SavedSetChange.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the opener of the saved set editor feeds and hears.
class EditUserFilterModuleProtocol {
public:
    struct ModuleInput {
        // The set to edit.
        rx::BehaviorRelay<std::optional<corvel::UserProductFilter>> userFilter{std::nullopt};
    };
    struct ModuleOutput {
        // The stored set this editor shows was updated or deleted; comes before `updateFilter`.
        rx::PublishRelay<SavedSetChange> setChanged;
        // The stored sets of the category changed: after each update, creation or deletion.
        rx::PublishRelay<rx::Unit> updateFilter;
        // The set was deleted: the editor is to be closed.
        rx::PublishRelay<rx::Unit> finish;
    };

    virtual ~EditUserFilterModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
