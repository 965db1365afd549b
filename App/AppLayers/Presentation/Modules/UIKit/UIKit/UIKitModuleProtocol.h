#pragma once

#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the showcase coordinator sees of the root: nothing to feed, one event per button to route.
class UIKitModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> inputFields;
        rx::PublishRelay<rx::Unit> buttons;
        rx::PublishRelay<rx::Unit> listElements;
        rx::PublishRelay<rx::Unit> showProductsList;
        rx::PublishRelay<rx::Unit> otherElements;
        rx::PublishRelay<rx::Unit> preorder;
        rx::PublishRelay<rx::Unit> promotionList;
        rx::PublishRelay<rx::Unit> filterElements;
        rx::PublishRelay<rx::Unit> userFilters;
    };

    virtual ~UIKitModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
