#pragma once

#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"

// What the filter elements demo's controller sees of its view model: the filter rows to show.
class UIKitFilterElementsViewModelProtocol {
public:
    struct Commands {};
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::BehaviorRelay<std::optional<std::vector<FilterContainerView::ModelItem>>> items{std::nullopt};
        rx::PublishRelay<rx::Error> error;
    };

    virtual ~UIKitFilterElementsViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
