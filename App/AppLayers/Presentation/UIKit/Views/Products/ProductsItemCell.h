#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedCollectionCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemView.h"

// A product tile in a product grid.
class ProductsItemCell final : public AssociatedCollectionCellModel<ProductsItemView> {
public:
    struct Model {
        // The product's id.
        std::string id{};
        ProductsItemView::Model model{};
        ProductsItemView::Output output{};
    };

    explicit ProductsItemCell(Model model) : model_(std::move(model)) {}

    const Model& model() const { return model_; }

    std::string identity() const override { return model_.id; }
    // What a row shows that must reload it; the image, the sale chip and the badge's text and colour are left
    // out, so a change in them alone does not reload the row.
    std::string contentIdentity() const override;
    using AssociatedCollectionCellModel::configure;
    void configure(Cell& cell) const override;

private:
    Model model_;
};
