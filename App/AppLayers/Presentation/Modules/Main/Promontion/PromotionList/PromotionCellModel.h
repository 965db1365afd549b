#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/PromontionView/PromotionCardView.h"
#include "Corvel/Promontion/Promotion.h"

// A row of the promotion list: one promotion's card. The id says which row it is; a refreshed promotion whose
// title, description or picture changed is redrawn.
class PromotionCellModel final : public AssociatedTableCellModel<PromotionCardView> {
public:
    struct Model {
        std::string id;
        PromotionCardView::Model model;
    };

    explicit PromotionCellModel(Model model) : model(std::move(model)) {}
    // The list's card of `promotion`: the short description, the list picture.
    static PromotionCellModel make(const corvel::Promotion& promotion);

    Model model;

    std::string identity() const override { return model.id; }
    std::string contentIdentity() const override;
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override;
};
