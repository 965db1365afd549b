#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the request filter's controller sees of its view model.
class RequestFilterViewModelProtocol {
public:
    struct Commands {
        // The applicant field was tapped.
        rx::PublishRelay<rx::Unit> changeRequest;
        // The index of a tapped status row.
        rx::PublishRelay<int> selectStatus;
        rx::PublishRelay<rx::Unit> resetFilter;
        rx::PublishRelay<rx::Unit> saveFilter;
    };
    struct Bindings {
        // The screen makes no server call: nothing is ever sent on these two.
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        // One row per status, keyed by the status's value.
        rx::BehaviorRelay<std::optional<std::vector<ListCheckBoxView::Item>>> filterStatus{std::nullopt};
        // The applicant field's text.
        rx::BehaviorRelay<std::string> requestAccount{std::string()};
        // The applicant field shows only under a contract.
        rx::BehaviorRelay<bool> isShowAccountFilter{false};
    };

    virtual ~RequestFilterViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
