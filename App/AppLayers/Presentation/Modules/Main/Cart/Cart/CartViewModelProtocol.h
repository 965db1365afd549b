#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/BaseCellModel.h"
#include "Corvel/Account/Contract.h"
#include "Corvel/Products/ProductShort.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the cart screen's controller sees of its view model.
class CartViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> tapOpenCatalog;
        rx::PublishRelay<rx::Unit> tapCreateRequest;
        rx::PublishRelay<corvel::ProductShort> showProduct;
        // The product id of the line.
        rx::PublishRelay<std::string> deleteProduct;
        rx::PublishRelay<rx::Unit> changeContract;
        rx::PublishRelay<corvel::ProductShort> addSuggestionToCart;
        // The screen is about to appear: a first load that failed is asked for again.
        rx::PublishRelay<rx::Unit> viewWillAppear;
        // Pull to refresh: the cart is asked for again.
        rx::PublishRelay<rx::Unit> refresh;
    };
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<bool> isExistProductItems{false};
        // A cart has been shown: until then a failed load must not read as an empty cart.
        rx::BehaviorRelay<bool> isCartLoaded{false};
        rx::BehaviorRelay<bool> isEnabledCreateRequest{false};
        rx::BehaviorRelay<std::optional<std::string>> totalAmount{std::nullopt};
        // Lines, not the sum of their quantities.
        rx::BehaviorRelay<int> countProducts{0};
        rx::BehaviorRelay<std::optional<std::vector<std::shared_ptr<const BaseCellModel>>>> productItems{std::nullopt};
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
    };

    virtual ~CartViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
