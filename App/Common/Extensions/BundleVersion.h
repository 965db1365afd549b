#pragma once

#include <string>

namespace kits {
struct Bundle;
}

// "CFBundleShortVersionString" of the bundle's information, or the empty text.
std::string appVersion(const kits::Bundle& bundle);
// "CFBundleVersion" of the bundle's information, or the empty text.
std::string buildNumber(const kits::Bundle& bundle);
