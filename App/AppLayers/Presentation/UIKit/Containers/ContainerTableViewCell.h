/*
 * Places the cargo in the row's content view and leaves pinning, reuse and touch feedback to the
 * shared base.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Containers/CargoContainer.h"
#include "platform/uikit/lists/UITableViewCell.h"

// A table row hosting one `View` in its content view, with touch feedback on it when asked.
template <class View>
class ContainerTableViewCell : public CargoContainer<uikit::UITableViewCell, View, true> {
    using Container = CargoContainer<uikit::UITableViewCell, View, true>;

public:
    // `setupCargo` runs after the constructor, since the override of `addCargoView` cannot be
    // reached while the base is being built.
    static std::shared_ptr<ContainerTableViewCell> create(uikit::UITableViewCell::CellStyle style,
                                                          const std::optional<std::string>& reuseIdentifier) {
        auto cell = std::shared_ptr<ContainerTableViewCell>(new ContainerTableViewCell(style, reuseIdentifier));
        cell->setupCargo();
        return cell;
    }

    void addCargoView() override { this->contentView()->addSubview(this->cargoView()); }

protected:
    ContainerTableViewCell(uikit::UITableViewCell::CellStyle style, const std::optional<std::string>& reuseIdentifier)
        : Container(style, reuseIdentifier) {
        // Turns off the platform's own selection highlight, which would otherwise show together
        // with the feedback on the cargo.
        this->setSelectionStyle(uikit::UITableViewCell::SelectionStyle::none);
    }
};
