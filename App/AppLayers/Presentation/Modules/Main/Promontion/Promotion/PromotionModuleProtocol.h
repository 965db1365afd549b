#pragma once

#include <optional>

#include "Corvel/Promontion/Promotion.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What a flow sees of a promotion's card: the promotion shown goes in; the request for its products and for the
// contract choice come out.
class PromotionModuleProtocol {
public:
    struct ModuleInput {
        // Every later value replaces the card's content.
        rx::BehaviorRelay<std::optional<corvel::Promotion>> promotion{std::nullopt};
    };
    struct ModuleOutput {
        rx::PublishRelay<corvel::Promotion> showCatalog;
        rx::PublishRelay<rx::Unit> changeContract;
    };

    virtual ~PromotionModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
