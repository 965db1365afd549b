#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartItemView/CartItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartSuggestionItemView/CartSuggestionItemView.h"

// A row of the cart list: a product id, the view's model and the relays its taps go to. The identity is
// prefixed with the row kind, so a product that the server sends both as a line and as a suggestion gives two
// distinct rows.
template <class View>
class CartRow : public AssociatedTableCellModel<View> {
public:
    using Cell = typename AssociatedTableCellModel<View>::Cell;
    struct Model {
        std::string id{};
        typename View::Model model{};
        typename View::Output output{};
    };

    const Model& model() const { return model_; }

    std::string identity() const override { return prefix_ + model_.id; }
    using AssociatedTableCellModel<View>::configure;
    // A reused cell shows this row and reports into this row's relays.
    void configure(Cell& cell) const override {
        cell.setContainerInsets(uikit::UIEdgeInsets{8, 20, 22, 20});
        cell.cargoView()->setModel(model_.model);
        cell.cargoView()->setOutput(model_.output);
    }

protected:
    CartRow(Model model, const char* prefix) : model_(std::move(model)), prefix_(prefix) {}

private:
    Model model_;
    const char* prefix_;
};

// A cart line.
class CartItemCell final : public CartRow<CartItemView> {
public:
    static constexpr const char* identityPrefix = "line-";

    explicit CartItemCell(Model model) : CartRow(std::move(model), identityPrefix) {}

    // The title is left out: a renamed product alone does not redraw its row.
    std::string contentIdentity() const override;
};

// A product suggested under the cart lines.
class CartSuggestionItemCell final : public CartRow<CartSuggestionItemView> {
public:
    static constexpr const char* identityPrefix = "suggestion-";

    explicit CartSuggestionItemCell(Model model) : CartRow(std::move(model), identityPrefix) {}

    // Neither the title nor the group title count.
    std::string contentIdentity() const override;
};
