/*
 * Turns a family and weight into a PostScript name, then into a font, falling back to the system
 * font.
 */
#include "App/Shell/Config/AppFonts.h"

std::string AppFonts::postScriptName(Family family) {
    const bool myriad = family.name == Family::Name::myriadPro;
    switch (family.weight) {
        case Weight::regular: return myriad ? "MyriadPro-Regular" : "ProximaNova-Regular";
        case Weight::bold: return myriad ? "MyriadPro-Bold" : "ProximaNova-Bold";
        // The heaviest face differs by family: Semibold for one, Extrabld for the other.
        case Weight::heavy: return myriad ? "MyriadPro-Semibold" : "ProximaNova-Extrabld";
    }
    return "MyriadPro-Regular";
}

uikit::UIFont AppFonts::font(Family family, uikit::CGFloat size) const {
    // The fallback is an argument, so it is built on every call, even when the named face is
    // found.
    return uikit::UIFont::named(postScriptName(family), size).value_or(uikit::UIFont::systemFont(size));
}
