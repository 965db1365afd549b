#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/UserFilterView/UserFilterItemView.h"

// The row of one saved filter set: its name and whether it is the marked one; the row's taps go to relays of
// this row alone.
class UserFilterCellModel final : public AssociatedTableCellModel<UserFilterItemView> {
public:
    UserFilterCellModel(std::string identity, UserFilterItemView::Model model)
        : model(std::move(model)), identity_(std::move(identity)) {}

    // The row's index: a list keeps rows by place and reloads one whose name or mark changed.
    std::string identity() const override { return identity_; }
    std::string contentIdentity() const override { return model.title + (model.selected ? "true" : "false"); }
    void configure(Cell& cell) const override {
        cell.cargoView()->configure(model);
        cell.cargoView()->bindOutput(output.select, output.edit);
    }
    using AssociatedTableCellModel<UserFilterItemView>::configure;

    UserFilterItemView::Model model;
    UserFilterItemView::Output output;

private:
    std::string identity_;
};
