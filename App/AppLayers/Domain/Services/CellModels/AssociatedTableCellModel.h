#pragma once

#include "App/AppLayers/Domain/Services/CellModels/BaseCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerTableViewCell.h"
#include "platform/core/Fatal.h"

// A table row whose cell is the container cell of `View`; the model fills only the typed cell.
template <class View>
class AssociatedTableCellModel : public BaseCellModel {
public:
    using Cell = ContainerTableViewCell<View>;

    virtual void configure(Cell& cell) const = 0;

    TableCellClass tableCellType() const override { return TableCellClass::of<Cell>(); }
    // A table model in a collection view is a programming error.
    CollectionCellClass collectionCellType() const override {
        platform::fatal("Try to using UITable layout into Collection View. Change AssociatedTableCellModel to "
                        "AssociatedCollectionCellModel");
    }
    void configure(uikit::UIView& cell) const override {
        if (const auto typed = dynamic_cast<Cell*>(&cell)) configure(*typed);
    }
};
