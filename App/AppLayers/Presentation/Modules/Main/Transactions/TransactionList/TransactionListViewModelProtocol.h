#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/TransactionView/TransactionCellModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the payments list's controller sees of its view model.
class TransactionListViewModelProtocol {
public:
    struct Commands {
        // The sort choice the user confirmed, also when it is the current one.
        rx::PublishRelay<int> selectedSortIndex;
        // Pull to refresh.
        rx::PublishRelay<rx::Unit> fetchFirstPage;
        // The list was scrolled to its end.
        rx::PublishRelay<rx::Unit> fetchNextPage;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        // Absent until the first rows are made.
        rx::BehaviorRelay<std::optional<std::vector<TransactionCellModel>>> transactions{std::nullopt};
        rx::BehaviorRelay<std::vector<std::string>> sortTypes{std::vector<std::string>{}};
        rx::BehaviorRelay<int> selectedSortIndex{0};
        rx::BehaviorRelay<bool> startPageActivity{false};
        rx::BehaviorRelay<bool> morePageActivity{false};
    };

    virtual ~TransactionListViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
