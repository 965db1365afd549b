#pragma once

#include <memory>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"

// The one section of the animated lists of the catalogue, holding `cells` in order.
inline std::vector<RxSectionModel> makeSingleSection(const std::vector<std::shared_ptr<const BaseCellModel>>& cells) {
    std::vector<RxCellModel> items;
    items.reserve(cells.size());
    for (const auto& cell : cells) items.push_back(RxCellModel{cell});
    return {RxSectionModel{.items = std::move(items), .title = "", .identity = "1"}};
}
