#pragma once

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

    // The same section showing `newItems`.
    RxSectionModel withItems(std::vector<RxCellModel> newItems) const {
        return RxSectionModel{.items = std::move(newItems), .title = title, .identity = identity};
    }
};

using RxTableViewDataSource = uikit::TableViewSectionedAnimatedDataSource<RxSectionModel>;
using RxCollectionViewDataSource = uikit::CollectionViewSectionedAnimatedDataSource<RxSectionModel>;
