#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/views/UIColor.h"

// Money travels as whole kopecks; 100 kopecks make one rouble. The screens pass " ₽" as the suffix.
inline constexpr const char* kRoubleSuffix = " \u20BD";

// Roubles with digits grouped by a space, then "." and two-digit kopecks when there are any, then the suffix:
// 123456789 → "1 234 567.89". Negative amounts keep their sign and their kopecks (-150 → "-1.50").
std::string formattedPrice(std::int64_t kopecks, const std::optional<std::string>& suffix = std::nullopt);

// The price label text: the amount, " ₽", and "/" with the unit when one is given, all in the heavy face of the
// app font and `color`; large type for the card, small for lists; optionally struck through in the same colour.
uikit::NSAttributedString attributedPrice(std::int64_t kopecks, const std::optional<std::string>& unit, bool isLarge,
                                          bool isStrikethrough, const uikit::UIColor& color);
