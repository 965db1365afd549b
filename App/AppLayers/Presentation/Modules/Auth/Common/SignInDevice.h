#pragma once

#include <string_view>

#include "Corvel/Auth/DeviceParameters.h"

// The device as a sign-in and a registration describe it: "<version>(<build>)" of the main bundle, no push
// token, platform "IOS" and the model's name.
corvel::DeviceParameters signInDevice();

// The text without blanks and line breaks at either end.
std::string_view trimmedBlanks(std::string_view text);
