#pragma once

#include <string>
#include <vector>

#include "platform/uikit/text/NSRange.h"

namespace uikit {

// A piece of plain text that reads as something a person can act on, and the address that acts on it:
// "tel:+74951234567", "https://…", "mailto:…", "maps:?q=…".
struct DetectedLink {
    NSRange range;
    std::string url;
    bool operator==(const DetectedLink&) const = default;
};

// The phone numbers, web and mail addresses and street addresses in `text`, as `types` (bits of
// UITextView::DataDetectorTypes) ask, in text order and never overlapping. Phone numbers have 10 to 15 digits
// (a leading "+" allowed, grouped by blanks, dashes and one pair of brackets) or are local ones written
// "123-45-67"; street addresses are Russian ones ("г. Москва, ул. Тверская, д. 7").
std::vector<DetectedLink> detectLinks(const std::string& text, unsigned types);

}  // namespace uikit
