#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Containers/CargoContainer.h"
#include "platform/uikit/lists/UICollectionViewCell.h"

// A collection item hosting one `View` in its content view. It keeps a touch feedback setting like the table
// row, but reacts to no touch: the items give their own feedback.
template <class View>
class ContainerCollectionViewCell : public CargoContainer<uikit::UICollectionViewCell, View, false> {
    using Container = CargoContainer<uikit::UICollectionViewCell, View, false>;

public:
    static std::shared_ptr<ContainerCollectionViewCell> create(uikit::CGRect frame = {}) {
        auto cell = std::shared_ptr<ContainerCollectionViewCell>(new ContainerCollectionViewCell(frame));
        cell->setupCargo();
        return cell;
    }

    void addCargoView() override { this->contentView()->addSubview(this->cargoView()); }

protected:
    explicit ContainerCollectionViewCell(uikit::CGRect frame) : Container(frame) {}
};
