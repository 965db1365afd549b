#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/RequestView/RequestView.h"

// One request of the request list, drawn by a RequestView in a container row.
class RequestCellModel final : public AssociatedTableCellModel<RequestView> {
public:
    struct Model {
        std::string id;
        RequestView::Model requestModel;
        RequestView::Output output;
    };

    explicit RequestCellModel(Model model) : model(std::move(model)) {}

    Model model;

    std::string identity() const override { return model.id; }
    // Everything the card shows, so that a refresh after a payment or a rating redraws the row.
    std::string contentIdentity() const override;
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override;
};
