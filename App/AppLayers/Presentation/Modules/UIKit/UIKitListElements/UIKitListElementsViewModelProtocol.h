#pragma once

#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"

// What the list elements demo's controller sees of its view model: the sample rows, and the radio choice.
class UIKitListElementsViewModelProtocol {
public:
    struct Commands {
        // The index of the radio row the customer chose.
        rx::PublishRelay<int> selectedIndex;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<std::vector<RadioGroupView::Item>>> radioGroupFakeData{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<ListCheckBoxView::Item>>> checkBoxFakeData{std::nullopt};
    };

    virtual ~UIKitListElementsViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
