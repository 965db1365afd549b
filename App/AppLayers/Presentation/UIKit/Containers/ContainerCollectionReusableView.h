/*
 * Places the cargo directly in the supplementary view, which in UIKit has no content view, and
 * leaves pinning, reuse and feedback to the shared base.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Containers/CargoContainer.h"
#include "platform/uikit/lists/UICollectionViewCell.h"

// A collection supplementary view hosting one `View` directly, with touch feedback on it when asked.
template <class View>
class ContainerCollectionReusableView : public CargoContainer<uikit::UICollectionReusableView, View, true> {
    using Container = CargoContainer<uikit::UICollectionReusableView, View, true>;

public:
    // Setup waits until construction is over, because it calls the virtual `addCargoView`, which a
    // base constructor could not dispatch to this class.
    static std::shared_ptr<ContainerCollectionReusableView> create(uikit::CGRect frame = {}) {
        auto view = std::shared_ptr<ContainerCollectionReusableView>(new ContainerCollectionReusableView(frame));
        view->setupCargo();
        return view;
    }

    void addCargoView() override { this->addSubview(this->cargoView()); }

protected:
    explicit ContainerCollectionReusableView(uikit::CGRect frame) : Container(frame) {}
};
