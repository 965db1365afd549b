#pragma once

#include <string>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedCollectionCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterTagView.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// Which chosen value a chip stands for. Two filters may offer values with the same id, so the filter's id is
// part of the key.
struct FilterValueKey {
    std::string filterId;
    std::string valueId;

    bool operator==(const FilterValueKey&) const = default;
};

// One removable chip of a chosen filter value. Whoever builds it gives it a fresh `tapClose` relay and follows it.
class FilterTagCellModel final : public AssociatedCollectionCellModel<FilterTagView> {
public:
    struct Model {
        FilterValueKey key;
        std::string title;

        bool operator==(const Model&) const = default;
    };

    explicit FilterTagCellModel(Model model, rx::PublishRelay<rx::Unit> tapClose = {})
        : model(std::move(model)), tapClose(std::move(tapClose)) {}

    std::string identity() const override { return identityOf(model.key); }
    static std::string identityOf(const FilterValueKey& key);
    std::string contentIdentity() const override;
    void configure(Cell& cell) const override;
    using AssociatedCollectionCellModel<FilterTagView>::configure;

    // The relay takes no part: two chips showing the same value alike are equal.
    bool operator==(const FilterTagCellModel& other) const {
        return identity() == other.identity() && contentIdentity() == other.contentIdentity();
    }

    Model model;
    rx::PublishRelay<rx::Unit> tapClose;
};
