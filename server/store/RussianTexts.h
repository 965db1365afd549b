#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace loopback {

// The localisation table the settings carry: every key the app's screens ask for, with its Russian text.
std::span<const std::pair<std::string_view, std::string_view>> russianTexts();

}  // namespace loopback
