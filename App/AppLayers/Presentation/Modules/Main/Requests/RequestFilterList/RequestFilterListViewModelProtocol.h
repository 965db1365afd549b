#pragma once

#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the applicant list's controller sees of its view model.
class RequestFilterListViewModelProtocol {
public:
    struct Commands {
        // The index of a tapped row.
        rx::PublishRelay<int> selectRequest;
        rx::PublishRelay<rx::Unit> applyFilter;
    };
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<std::vector<RadioGroupView::Item>>> requestList{std::nullopt};
        // The row shown as chosen.
        rx::BehaviorRelay<std::optional<int>> currentRequestIndex{std::nullopt};
    };

    virtual ~RequestFilterListViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
