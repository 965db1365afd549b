#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoItemView.h"

// A product or order row of the request card. Its content identity prints the whole row, so any visible change
// reloads it.
class RequestInfoCell final : public AssociatedTableCellModel<RequestInfoItemView> {
public:
    struct Model {
        std::string id;
        RequestInfoItemView::Model model;
        RequestInfoItemView::Output output;
    };

    explicit RequestInfoCell(Model model) : model(std::move(model)) {}

    Model model;

    std::string identity() const override { return model.id; }
    std::string contentIdentity() const override { return model.id + "_" + model.model.printed(); }
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override;
};
