#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Cell/DisclosureCell/DisclosureCellView.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// A disclosure row of a list; each tap of the row it fills goes to `select`.
class DisclosureCellModel final : public AssociatedTableCellModel<DisclosureCellView> {
public:
    struct Model {
        std::string id;
        std::string title;
    };

    DisclosureCellModel(Model model, rx::PublishRelay<rx::Unit> select)
        : model(std::move(model)), select(std::move(select)) {}

    Model model;
    rx::PublishRelay<rx::Unit> select;

    // The title is not part of the content identity: a row keeps its cell when only its title changes.
    std::string identity() const override { return model.id; }
    std::string contentIdentity() const override { return model.id; }
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override;
};
