/*
 * Defines the two-way contract between the catalogue root's screen and its logic: the screen sends
 * through Commands and listens to Bindings. The BehaviorRelays replay their latest value to a late
 * subscriber; the PublishRelays do not, so a listener has to subscribe before an event to hear of
 * it.
 */
#pragma once

#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/UIKit/CatalogItemView.h"
#include "Corvel/Account/Contract.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the catalogue root's controller sees of its view model.
class CatalogViewModelProtocol {
public:
    struct Commands {
        // The position of the tapped tile.
        rx::PublishRelay<int> selectItem;
        rx::PublishRelay<rx::Unit> tapMenu;
        rx::PublishRelay<rx::Unit> changeContract;
        rx::PublishRelay<rx::Unit> retry;
        rx::PublishRelay<rx::Unit> searchTap;
    };
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        // Empty optional until a load has begun; an empty list while one runs or when it brought
        // nothing.
        rx::BehaviorRelay<std::optional<std::vector<CatalogItemView::Model>>> items{std::nullopt};
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
        rx::PublishRelay<bool> displayRetry;
    };

    virtual ~CatalogViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
