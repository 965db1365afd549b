#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartItemView/CartItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartSuggestionItemView/CartSuggestionItemView.h"

// A cart line. Its identity is prefixed with the row kind, so a product that the server sends both as a line and
// as a suggestion gives two distinct rows.
class CartItemCell final : public AssociatedTableCellModel<CartItemView> {
public:
    struct Model {
        // The product id of the line.
        std::string id{};
        CartItemView::Model model{};
        CartItemView::Output output{};
    };

    static constexpr const char* identityPrefix = "line-";

    explicit CartItemCell(Model model) : model_(std::move(model)) {}

    const Model& model() const { return model_; }

    std::string identity() const override { return identityPrefix + model_.id; }
    // The title is left out: a renamed product alone does not redraw its row.
    std::string contentIdentity() const override;
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override;

private:
    Model model_;
};

// A product suggested under the cart lines.
class CartSuggestionItemCell final : public AssociatedTableCellModel<CartSuggestionItemView> {
public:
    struct Model {
        std::string id{};
        CartSuggestionItemView::Model model{};
        CartSuggestionItemView::Output output{};
    };

    static constexpr const char* identityPrefix = "suggestion-";

    explicit CartSuggestionItemCell(Model model) : model_(std::move(model)) {}

    const Model& model() const { return model_; }

    std::string identity() const override { return identityPrefix + model_.id; }
    // Neither the title nor the group title count.
    std::string contentIdentity() const override;
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override;

private:
    Model model_;
};
