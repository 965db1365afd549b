/*
 * Finds the earliest placeholder in a text and swaps its two characters for the argument.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ServerTextFormat.h"

std::string fillingPlaceholder(std::string_view format, std::string_view argument) {
    std::string text(format);
    const auto atObject = text.find("%@");
    const auto atString = text.find("%s");
    // npos is the largest size_t, so the minimum is the earlier match, or npos when neither is
    // there. In "to %s, %@" the matches are 7 and 3, and 3 wins.
    const auto at = std::min(atObject, atString);
    if (at == std::string::npos) return text;
    return text.replace(at, 2, argument);
}
