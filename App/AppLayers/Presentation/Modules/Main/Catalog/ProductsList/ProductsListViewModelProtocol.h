#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/ProductTiles.h"
#include "Corvel/Account/Contract.h"
#include "Corvel/Common/Decimal.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the product list's controller sees of its view model.
class ProductsListViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> changeContract;
        // Pull to refresh.
        rx::PublishRelay<rx::Unit> fetchFirstPage;
        // The end of the grid was reached.
        rx::PublishRelay<rx::Unit> fetchNextPage;
        rx::PublishRelay<int> selectedSortIndex;
        rx::PublishRelay<rx::Unit> changeFilter;
        rx::PublishRelay<rx::Unit> search;
        // A quantity typed for a product.
        rx::PublishRelay<std::pair<std::string, corvel::Decimal>> changeCount;
    };
    struct Bindings {
        // A cart or favourite change runs.
        rx::BehaviorRelay<bool> networkActivity{false};
        // The first page loads into an empty list.
        rx::BehaviorRelay<bool> startPageActivity{false};
        rx::BehaviorRelay<bool> morePageActivity{false};
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<ProductTiles::CellModels>> products{std::nullopt};
        rx::BehaviorRelay<std::string> categoryTitle{std::string()};
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
        rx::BehaviorRelay<std::vector<std::string>> sortTypes{std::vector<std::string>{}};
        rx::BehaviorRelay<int> selectedSortIndex{0};
        rx::PublishRelay<int> resetCellAtIndex;
        rx::BehaviorRelay<bool> isSelectedFilter{false};
        rx::BehaviorRelay<bool> isPromotionProducts{false};
        rx::BehaviorRelay<bool> isHiddenFilter{false};
        // The found-count line of a search.
        rx::BehaviorRelay<std::string> searchTitle{std::string()};
        rx::BehaviorRelay<std::optional<bool>> isEmptySearch{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> nameProductSearch{std::nullopt};
        rx::PublishRelay<ProductTiles::EditCount> editCount;
    };

    virtual ~ProductsListViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
