#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedCollectionCellModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/UIKit/CatalogItemView.h"

// A category tile in the root grid. Only the id identifies its content: a tile whose title or picture alone
// changed keeps its cell.
class CatalogItemCell final : public AssociatedCollectionCellModel<CatalogItemView> {
public:
    explicit CatalogItemCell(CatalogItemView::Model model) : model(std::move(model)) {}

    CatalogItemView::Model model;

    std::string identity() const override { return model.id; }
    std::string contentIdentity() const override { return model.id; }
    using AssociatedCollectionCellModel::configure;
    void configure(Cell& cell) const override {
        cell.setContainerInsets({});
        cell.cargoView()->setModel(model);
        cell.cargoView()->updateContent();
    }
};
