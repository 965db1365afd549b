#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Money travels as whole kopecks; 100 kopecks make one rouble. The screens pass " ₽" as the suffix.
inline constexpr const char* kRoubleSuffix = " \u20BD";

// Roubles with digits grouped by a space, then "." and two-digit kopecks when there are any, then the suffix:
// 123456789 → "1 234 567.89". Negative amounts keep their sign and their kopecks (-150 → "-1.50").
std::string formattedPrice(std::int64_t kopecks, const std::optional<std::string>& suffix = std::nullopt);
