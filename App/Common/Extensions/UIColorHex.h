#pragma once

#include <string_view>

#include "platform/uikit/views/UIColor.h"

// A colour from hexadecimal text with an optional leading "#". The length of the rest picks the form: 3 (RGB)
// and 4 (RGBA) digits of 4 bits, 6 (RRGGBB) and 8 (RRGGBBAA) digits of 8 bits; alpha 1 when not given. The
// number is scanned from the start (leading white space and "0x" allowed, stopping at the first non-digit);
// any other length, or no number at all, gives black.
uikit::UIColor colorFromHex(std::string_view hex);
