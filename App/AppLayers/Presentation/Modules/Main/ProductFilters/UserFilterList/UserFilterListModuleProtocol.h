#pragma once

#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/SavedSetChange.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the opener of the saved set list feeds and hears.
class UserFilterListModuleProtocol {
public:
    struct ModuleInput {
        // The category whose sets are listed; a change loads them.
        rx::BehaviorRelay<std::string> categoryId{""};
        // The name of the set in use, fed before the first list arrives: that set is marked.
        rx::PublishRelay<std::string> selectedFilterId;
        // Every value asks for the list again (the editor changed the stored sets).
        rx::BehaviorRelay<std::optional<rx::Unit>> update{std::nullopt};
        // A set the editor renamed keeps its mark under its new name.
        rx::PublishRelay<SavedSetChange> setChanged;
    };
    struct ModuleOutput {
        // The marked set, applied.
        rx::PublishRelay<corvel::UserProductFilter> selectedFilter;
        // The set to edit.
        rx::PublishRelay<corvel::UserProductFilter> changeFilter;
    };

    virtual ~UserFilterListModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
