#pragma once

#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContactView/ContactView.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// One office with its call button, in the contacts list and in the feedback form's phone list.
class ContactCellModel final : public AssociatedTableCellModel<ContactView> {
public:
    struct Model {
        // The office's id.
        std::string id;
        ContactView::Model model;
        // What the call button dials; without it the row has no call button.
        std::string phoneNumber;
    };

    ContactCellModel(Model model, rx::PublishRelay<rx::Unit> selected,
                     std::optional<uikit::UIEdgeInsets> customInset = std::nullopt)
        : model(std::move(model)), selected(std::move(selected)), customInset(customInset) {}

    const Model model;
    // Fires at each tap on the row's call button.
    const rx::PublishRelay<rx::Unit> selected;
    // The row's place in its cell; top 8, left 20, bottom 22, right 20 when none.
    const std::optional<uikit::UIEdgeInsets> customInset;

    std::string identity() const override { return model.id; }
    // Every text the row shows and the phone it dials: an office the server changed is drawn again.
    std::string contentIdentity() const override;
    using AssociatedTableCellModel::configure;
    // A reused cell's call button reaches only the row it shows now.
    void configure(Cell& cell) const override;
};
