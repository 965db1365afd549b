#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartRows.h"

namespace {

const uikit::UIEdgeInsets cartRowInsets{8, 20, 22, 20};

std::string joinedParts(std::initializer_list<std::string> parts) {
    std::string joined;
    bool first = true;
    for (const auto& part : parts) {
        if (!first) joined += " + ";
        joined += part;
        first = false;
    }
    return joined;
}

std::string flag(bool value) { return value ? "true" : "false"; }

std::string plainText(const std::optional<uikit::NSAttributedString>& text) { return text ? text->string() : ""; }

}  // namespace

std::string CartItemCell::contentIdentity() const {
    const auto& m = model_.model;
    return joinedParts({model_.id, m.itemsInBascket, plainText(m.price), m.blockReason.value_or(""),
                        flag(m.displaySeparator), m.groupTitle.value_or("")});
}

void CartItemCell::configure(Cell& cell) const {
    cell.setContainerInsets(cartRowInsets);
    cell.cargoView()->setModel(model_.model);
    cell.cargoView()->setOutput(model_.output);
}

std::string CartSuggestionItemCell::contentIdentity() const {
    const auto& m = model_.model;
    return joinedParts({model_.id, plainText(m.price), flag(m.displaySeparator)});
}

void CartSuggestionItemCell::configure(Cell& cell) const {
    cell.setContainerInsets(cartRowInsets);
    cell.cargoView()->setModel(model_.model);
    cell.cargoView()->setOutput(model_.output);
}
