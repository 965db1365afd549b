/*
 * Carries traffic between the card's controller and its view model in two directions. The
 * controller pushes what the customer does into the command relays, and the view model answers by
 * putting new values into the binding relays. State that must be there for a late subscriber sits
 * in behaviour relays, which hold their latest value. One-off events, such as an error or a
 * request to edit the quantity, use publish relays and reach just those subscribed at that moment.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductInfoView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/ProductTiles.h"
#include "Corvel/Account/Contract.h"
#include "Corvel/Common/Decimal.h"
#include "Corvel/Products/LabelModel.h"
#include "Corvel/Products/MeasureUnit.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the product card's controller sends (commands) and shows (bindings).
class ProductViewModelProtocol {
public:
    // None of these relays stores a value, so a command sent before the view model has subscribed
    // is lost.
    struct Commands {
        rx::PublishRelay<corvel::Decimal> changeCount;
        rx::PublishRelay<int> measureUnitIndex;
        rx::PublishRelay<rx::Unit> editCount;
        rx::PublishRelay<rx::Unit> changeContract;
        rx::PublishRelay<rx::Unit> openCertificate;
        rx::PublishRelay<rx::Unit> changeFavoriteState;
    };
    // A subscriber gets these starting values at once, before a product is loaded, so it has to
    // accept nullopt and empty strings as "nothing to show yet".
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::BehaviorRelay<bool> isLoadStartData{false};
        rx::BehaviorRelay<bool> countChangeActivity{false};
        rx::BehaviorRelay<bool> favoriteChangeActivity{false};
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::string> title{std::string()};
        rx::BehaviorRelay<std::optional<std::vector<std::string>>> images{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> promoExpireDate{std::nullopt};
        rx::BehaviorRelay<std::optional<ProductInfoView::Model>> info{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<ProductPropertiesView::Item>>> properties{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> productDescription{std::nullopt};
        rx::BehaviorRelay<std::string> mainMeasureUnit{std::string()};
        rx::BehaviorRelay<corvel::Decimal> count{corvel::Decimal(0)};
        rx::BehaviorRelay<bool> isAddedToCart{false};
        // Off for a product restricted in the customer's region: it cannot be ordered there.
        rx::BehaviorRelay<bool> isAddToCartEnabled{true};
        rx::BehaviorRelay<int> selectedMeasureUnitIndex{0};
        rx::PublishRelay<std::tuple<corvel::Decimal, std::vector<corvel::MeasureUnit>>> editCount;
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> certificateName{std::nullopt};
        // The downloaded certificate, a local file, each time one is ready to share.
        rx::PublishRelay<std::string> certificateFile;
        rx::BehaviorRelay<bool> isShowCertificate{false};
        rx::BehaviorRelay<bool> isFavorite{false};
        // Stays nullopt until the tiles are first built; after that an empty list means there are
        // no tiles. Count changes replace the whole list.
        rx::BehaviorRelay<std::optional<ProductTiles::CellModels>> relatedProducts{std::nullopt};
        // Position in relatedProducts of a tile whose cart change failed. It is an event, not a
        // state, so the same position can be sent twice in a row.
        rx::PublishRelay<int> resetCellAtIndex;
        rx::BehaviorRelay<std::optional<corvel::LabelModel>> label{std::nullopt};
    };

    virtual ~ProductViewModelProtocol() = default;
    // The reference is const, yet a relay still takes values through it, so the controller can
    // send commands without being able to replace the relays.
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
