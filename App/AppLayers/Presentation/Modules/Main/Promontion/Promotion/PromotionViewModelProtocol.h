#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Account/Contract.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What a promotion card's controller sees of its view model.
class PromotionViewModelProtocol {
public:
    // What the card shows: the long description and the card's pictures as absolute addresses.
    struct PromotionVO {
        std::string title;
        std::string description;
        std::vector<std::string> images;

        bool operator==(const PromotionVO&) const = default;
    };
    struct Commands {
        rx::PublishRelay<rx::Unit> changeContract;
        rx::PublishRelay<rx::Unit> showCatalog;
    };
    struct Bindings {
        // Never set here: the card makes no request.
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<PromotionVO>> promotionModel{std::nullopt};
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
    };

    virtual ~PromotionViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
