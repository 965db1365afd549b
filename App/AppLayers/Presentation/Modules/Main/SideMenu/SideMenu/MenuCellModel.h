#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/MenuCellView.h"

// An entry of the side menu.
class MenuCellModel final : public AssociatedTableCellModel<MenuCellView> {
public:
    struct Model {
        // The entry's name: "contacts", "rules", "privacyPolicy" or "feedback".
        std::string id;
        std::string title;
    };

    explicit MenuCellModel(Model model) : model(std::move(model)) {}

    const Model model;

    std::string identity() const override { return model.id; }
    std::string contentIdentity() const override { return model.id; }
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override;
};
