#pragma once

#include "App/AppLayers/Domain/Services/CellModels/BaseCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerCollectionViewCell.h"
#include "platform/core/Fatal.h"

// A collection item whose cell is the container cell of `View`; the model fills only the typed cell.
template <class View>
class AssociatedCollectionCellModel : public BaseCellModel {
public:
    using Cell = ContainerCollectionViewCell<View>;

    virtual void configure(Cell& cell) const = 0;

    CollectionCellClass collectionCellType() const override { return CollectionCellClass::of<Cell>(); }
    // A collection model in a table view is a programming error.
    TableCellClass tableCellType() const override {
        platform::fatal("Try to using UICollection layout into Table View. Change AssociatedCollectionCellModel to "
                        "AssociatedTableCellModel");
    }
    void configure(uikit::UIView& cell) const override {
        if (const auto typed = dynamic_cast<Cell*>(&cell)) configure(*typed);
    }
};
