/*
 * Turns the values a row shows into one string, its content identity, by which a changed row can
 * be told from an unchanged one.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartRows.h"

namespace {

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

// Absent values keep their place: id "7", quantity "2 kg", price "10" and nothing else give "7 + 2
// kg + 10 +  + false + ".
std::string CartItemCell::contentIdentity() const {
    const auto& row = model();
    const auto& m = row.model;
    return joinedParts({row.id, m.itemsInBascket, plainText(m.price), m.blockReason.value_or(""),
                        flag(m.displaySeparator), m.groupTitle.value_or("")});
}

std::string CartSuggestionItemCell::contentIdentity() const {
    const auto& row = model();
    return joinedParts({row.id, plainText(row.model.price), flag(row.model.displaySeparator)});
}
