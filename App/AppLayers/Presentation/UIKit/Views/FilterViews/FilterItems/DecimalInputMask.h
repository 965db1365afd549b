#pragma once

#include "App/Mask/TextInputMaskType.h"

// At most `integerCount` digits, then, when fractions are allowed, a separator typed as a point or a comma and
// at most `fractionCount` digits. Decimal keypads offer either separator, by the device's language.
TextInputMaskType decimalInputMask(int integerCount, int fractionCount);
