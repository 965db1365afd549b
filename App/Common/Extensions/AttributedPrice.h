#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/views/UIColor.h"

// The price label text: the amount, " ₽", and "/" with the unit when one is given, all in the heavy face of the
// app font and `color`; large type for the card, small for lists; optionally struck through in the same colour.
uikit::NSAttributedString attributedPrice(std::int64_t kopecks, const std::optional<std::string>& unit, bool isLarge,
                                          bool isStrikethrough, const uikit::UIColor& color);
