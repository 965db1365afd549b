#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/SelectionView/SelectionItemView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the region choice's controller sees of its view model.
class ProfileRegionViewModelProtocol {
public:
    struct Commands {
        // The index of the tapped row.
        rx::PublishRelay<int> selectedItem;
        rx::PublishRelay<rx::Unit> save;
    };
    struct Bindings {
        // True while the region is being saved.
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<std::vector<SelectionItemView::Model>>> models{std::nullopt};
        rx::BehaviorRelay<bool> displayBackButton{true};
        rx::BehaviorRelay<std::string> btnApplyTitle{std::string()};
        rx::BehaviorRelay<bool> btnApplyEnabled{false};
        rx::BehaviorRelay<std::string> title{std::string()};
    };

    virtual ~ProfileRegionViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
