#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/SelectionAddressCardView/SelectionAddressCardView.h"

// A row of a list of addresses of which one is chosen; choosing another reloads the two rows whose choice changed.
class SelectionAddressCardCell final : public AssociatedTableCellModel<SelectionAddressCardView> {
public:
    struct Model {
        // The office's id, in the pickup-office list.
        std::string id{};
        SelectionAddressCardView::Model model{};
    };

    explicit SelectionAddressCardCell(Model model) : model_(std::move(model)) {}

    const Model& model() const { return model_; }

    std::string identity() const override { return model_.id; }
    std::string contentIdentity() const override {
        return model_.id + "_" + (model_.model.isSelected ? "true" : "false");
    }
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override {
        cell.setContainerInsets(uikit::UIEdgeInsets{0, 20, 0, 20});
        cell.cargoView()->setModel(model_.model);
    }

private:
    Model model_;
};
