#pragma once

#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/CellModels/CellClass.h"

namespace uikit {
class UIView;
}

// A row of a list: which cell class shows it, how to fill a dequeued cell, and the two strings animated updates
// compare (identity: which row is which; content identity: whether the row changed).
class BaseCellModel {
public:
    virtual ~BaseCellModel() = default;

    virtual std::string identity() const = 0;
    virtual std::string contentIdentity() const = 0;
    virtual TableCellClass tableCellType() const = 0;
    virtual CollectionCellClass collectionCellType() const = 0;
    // Appended to the reuse identifier of the cell class.
    virtual std::optional<std::string> reuseIdentifierSuffix() const { return std::nullopt; }
    // Fills `cell`; a cell of another class than the model's is left as it is.
    virtual void configure(uikit::UIView& cell) const = 0;
};
