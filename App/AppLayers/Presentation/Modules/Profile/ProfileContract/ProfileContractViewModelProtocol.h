#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/SelectionView/SelectionItemView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the contract choice's controller sees of its view model.
class ProfileContractViewModelProtocol {
public:
    struct Commands {
        // The index of the tapped row; 0 is the no-contract row.
        rx::PublishRelay<int> selectedItem;
        rx::PublishRelay<rx::Unit> save;
        // Loads the contracts again after a failed load.
        rx::PublishRelay<rx::Unit> retry;
    };
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<std::vector<SelectionItemView::Model>>> models{std::nullopt};
        rx::BehaviorRelay<bool> btnApplyEnabled{false};
        rx::BehaviorRelay<std::string> btnApplyTitle{std::string()};
        rx::BehaviorRelay<std::string> title{std::string()};
    };

    virtual ~ProfileContractViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
