#pragma once

#include "App/Shell/Config/AppColors.h"
#include "App/Shell/Config/AppFonts.h"

// The one shared look: the palette and the fonts every view reads. Created on first use, never changed.
class UIConfig {
public:
    static const UIConfig& shared();

    AppFonts fonts;
    AppColors colors;
};
