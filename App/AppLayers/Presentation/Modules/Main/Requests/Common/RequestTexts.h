#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An amount of whole kopecks as roubles: digits grouped by three with a space, then, when there are kopecks,
// the device locale's decimal separator and at most two fraction digits without trailing zeros
// (150050 → "1 500,5" in "ru_RU"; 150000 → "1 500").
std::string requestAmountText(std::int64_t kopecks, std::string_view decimalSeparator);
