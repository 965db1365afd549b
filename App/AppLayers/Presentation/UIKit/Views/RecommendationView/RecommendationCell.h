/*
 * Carries one chip's id and title to a collection and writes the title into the cell's
 * RecommendationView when the cell is filled.
 */
#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedCollectionCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/RecommendationView/RecommendationView.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// A recommended-category chip in a collection. A chosen chip is the owning collection's selection.
class RecommendationCell final : public AssociatedCollectionCellModel<RecommendationView> {
public:
    struct Model {
        std::string id{};
        std::string title{};
    };

    RecommendationCell(Model model, rx::PublishRelay<rx::Unit> tapClose)
        : model_(std::move(model)), tapClose_(std::move(tapClose)) {}

    const Model& model() const { return model_; }
    // The builder's relay; the cell does not feed it.
    const rx::PublishRelay<rx::Unit>& tapClose() const { return tapClose_; }

    std::string identity() const override { return model_.id; }
    // Id and title joined by an underscore: "c1" with "Смеси" gives "c1_Смеси". A new title
    // changes this string while identity() stays "c1".
    std::string contentIdentity() const override { return model_.id + "_" + model_.title; }
    using AssociatedCollectionCellModel::configure;
    void configure(Cell& cell) const override {
        // A cell can arrive with insets from earlier use, so they are zeroed on each fill and the
        // chip spans the content view.
        cell.setContainerInsets(uikit::UIEdgeInsets{});
        cell.cargoView()->setTitle(model_.title);
    }

private:
    Model model_;
    rx::PublishRelay<rx::Unit> tapClose_;
};
