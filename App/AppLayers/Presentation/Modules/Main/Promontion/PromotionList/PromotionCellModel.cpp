/*
 * Turns a promotion into a list row and fills a table cell from that row, with a text built from
 * the card's content to tell whether it changed.
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionCellModel.h"

#include "App/Common/Extensions/ServerAddress.h"

PromotionCellModel PromotionCellModel::make(const corvel::Promotion& promotion) {
    return PromotionCellModel(
        {.id = promotion.id,
         .model = {.title = promotion.title,
                   .description = promotion.shortDescription.value_or(""),
                   .imageUrl = promotion.image ? std::optional(serverFileAddress(serverFilesAddress(), *promotion.image)) : std::nullopt}});
}

std::string PromotionCellModel::contentIdentity() const {
    // Unit separators keep "ab" + "c" apart from "a" + "bc".
    const auto& card = model.model;
    // The "+" or "-" mark separates a missing picture from one whose address is empty: the first
    // ends in "-", the second in "+".
    return model.id + '\x1f' + card.title + '\x1f' + card.description + '\x1f' + (card.imageUrl ? "+" + *card.imageUrl : "-");
}

void PromotionCellModel::configure(Cell& cell) const {
    cell.setContainerInsets({.top = 0, .left = 20, .bottom = 32, .right = 20});
    cell.setNeedsLayout();
    cell.cargoView()->setModel(model.model);
}
