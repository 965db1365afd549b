#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxCellModel.h"
#include "platform/uikit/lists/SectionedAnimatedDataSource.h"

// The section of every animated list.
struct RxSectionModel {
    std::vector<RxCellModel> items;
    std::string title;
    std::string identity;

    // The one section of a list without sections: no title, identity "1".
    template <class Cell>
    static RxSectionModel makeSingleSection(const std::vector<std::shared_ptr<Cell>>& cells) {
        std::vector<RxCellModel> items;
        items.reserve(cells.size());
        for (const auto& cell : cells) items.push_back({cell});
        return RxSectionModel{.items = std::move(items), .title = "", .identity = "1"};
    }

    // The same section showing `newItems`.
    RxSectionModel withItems(std::vector<RxCellModel> newItems) const {
        return RxSectionModel{.items = std::move(newItems), .title = title, .identity = identity};
    }
};

using RxTableViewDataSource = uikit::TableViewSectionedAnimatedDataSource<RxSectionModel>;
using RxCollectionViewDataSource = uikit::CollectionViewSectionedAnimatedDataSource<RxSectionModel>;
