#pragma once

#include "Corvel/Promontion/Promotion.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What a flow sees of the promotion list: nothing to feed; the promotion to open and the request for the
// contract choice come out.
class PromotionListModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<corvel::Promotion> promotion;
        rx::PublishRelay<rx::Unit> changeContract;
    };

    virtual ~PromotionListModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
