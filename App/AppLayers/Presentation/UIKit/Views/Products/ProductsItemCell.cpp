/*
 * Derives the key that decides whether a product row reloads, and passes the row's model and
 * relays to the tile.
 */
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemCell.h"

std::string ProductsItemCell::contentIdentity() const {
    const auto& m = model_.model;
    const auto flag = [](bool value) { return value ? std::string("true") : std::string("false"); };
    std::string identity;
    // The negated flags read true when there is no promotion or no badge. Only their presence
    // counts, so a new old price within a promotion leaves the key as it was.
    for (const std::string& part :
         {model_.id, std::to_string(m.index), m.title, flag(m.isInFavorite), m.count.toString(), flag(!m.promotion),
          m.price.description(), m.measureUnit, flag(!m.label)}) {
        if (!identity.empty()) identity += '_';
        identity += part;
    }
    return identity;
}

void ProductsItemCell::configure(Cell& cell) const {
    cell.setContainerInsets(uikit::UIEdgeInsets{});
    cell.cargoView()->setModel(model_.model);
    cell.cargoView()->setOutput(model_.output);
}
