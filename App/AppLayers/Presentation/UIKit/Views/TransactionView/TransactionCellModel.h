#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/TransactionView/TransactionView.h"

// A row of the account's transactions list, its texts already formatted by the list. A row is one transaction:
// its id alone says which row it is and whether it changed.
class TransactionCellModel final : public AssociatedTableCellModel<TransactionView> {
public:
    struct Model {
        std::string id;
        TransactionView::Model model;
    };

    explicit TransactionCellModel(Model model) : model(std::move(model)) {}

    Model model;

    std::string identity() const override { return model.id; }
    std::string contentIdentity() const override { return model.id; }
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override;
};
