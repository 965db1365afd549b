#pragma once

#include <string>

#include "App/Mask/CharacterSet.h"

// A slot character of the caller's own, for use in mask formats beside the built-in ones.
struct Notation {
    // One character.
    std::string character;
    CharacterSet characterSet;
    bool isOptional = false;
};
