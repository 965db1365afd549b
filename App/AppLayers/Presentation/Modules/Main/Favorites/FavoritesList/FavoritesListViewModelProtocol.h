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

// What the favourites list's controller sees of its view model.
class FavoritesListViewModelProtocol {
public:
    using EditCount = ProductTiles::EditCount;

    struct Commands {
        rx::PublishRelay<rx::Unit> viewDidLoad;
        rx::PublishRelay<rx::Unit> changeContract;
        // Pull to refresh.
        rx::PublishRelay<rx::Unit> fetchFirstPage;
        // The grid was scrolled to its end.
        rx::PublishRelay<rx::Unit> fetchNextPage;
        // The sort choice the user confirmed, also when it is the current one.
        rx::PublishRelay<int> selectedSortIndex;
        rx::PublishRelay<rx::Unit> gotoCatalog;
        // A quantity typed in the quantity input, for a product.
        rx::PublishRelay<std::pair<std::string, corvel::Decimal>> changeCount;
    };
    struct Bindings {
        // A cart or favourite change runs.
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::BehaviorRelay<bool> startPageActivity{false};
        rx::BehaviorRelay<bool> morePageActivity{false};
        rx::PublishRelay<rx::Error> error;
        // The product tiles; absent until the first list.
        rx::BehaviorRelay<std::optional<ProductTiles::CellModels>> products{std::nullopt};
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
        rx::BehaviorRelay<std::vector<std::string>> sortTypes{std::vector<std::string>{}};
        rx::BehaviorRelay<int> selectedSortIndex{0};
        // The tile whose quantity change failed: its counter must show the model's count again.
        rx::PublishRelay<int> resetCellAtIndex;
        // The number of favourite products, not of the tiles loaded so far.
        rx::BehaviorRelay<std::optional<int>> totalCount{std::nullopt};
        rx::BehaviorRelay<bool> emptyViewHidden{true};
        rx::PublishRelay<EditCount> editCount;
    };

    virtual ~FavoritesListViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
