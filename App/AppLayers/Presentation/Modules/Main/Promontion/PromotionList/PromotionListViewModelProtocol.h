#pragma once

#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionCellModel.h"
#include "Corvel/Account/Contract.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the promotion list's controller sees of its view model.
class PromotionListViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> changeContract;
        // The tapped row.
        rx::PublishRelay<int> showPromotion;
        // Pull to refresh.
        rx::PublishRelay<rx::Unit> fetchFirstPage;
        // The list was scrolled to its end.
        rx::PublishRelay<rx::Unit> fetchNextPage;
    };
    struct Bindings {
        // Never set here: loading shows through the two page flags.
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::BehaviorRelay<bool> startPageActivity{false};
        rx::BehaviorRelay<bool> morePageActivity{false};
        rx::PublishRelay<rx::Error> error;
        // Absent until the first page arrives.
        rx::BehaviorRelay<std::optional<std::vector<PromotionCellModel>>> promotionItems{std::nullopt};
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
    };

    virtual ~PromotionListViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
