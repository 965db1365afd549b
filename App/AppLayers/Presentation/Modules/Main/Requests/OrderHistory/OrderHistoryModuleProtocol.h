#pragma once

#include <vector>

#include "Corvel/Order/HistoryOrder.h"
#include "platform/rx/PublishRelay.h"

// What the requests flow sees of the order history: the list to show, fed before the push.
class OrderHistoryModuleProtocol {
public:
    struct ModuleInput {
        rx::PublishRelay<std::vector<corvel::HistoryOrder>> history;
    };
    struct ModuleOutput {};

    virtual ~OrderHistoryModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
