#pragma once

#include <string>

#include "platform/uikit/text/UIFont.h"

// The font factory over the two families shipped with the app.
class AppFonts {
public:
    enum class Weight { regular, bold, heavy };
    struct Family {
        enum class Name { myriadPro, proximaNova };
        Name name;
        Weight weight;

        static Family myriadPro(Weight weight) { return {Name::myriadPro, weight}; }
        static Family proximaNova(Weight weight) { return {Name::proximaNova, weight}; }
    };

    // The face by its PostScript name, or the system font of that size when no such face is registered.
    uikit::UIFont font(Family family, uikit::CGFloat size) const;
    // "MyriadPro-Regular", "MyriadPro-Bold", "MyriadPro-Semibold", "ProximaNova-Regular", …
    static std::string postScriptName(Family family);
};
