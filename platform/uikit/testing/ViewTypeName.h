#pragma once

#include <string>

namespace uikit {

class UIView;

// The class of `view` as its source names it, for the messages of the screen checks.
std::string typeName(const UIView& view);

}  // namespace uikit
