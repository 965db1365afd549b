#pragma once

#include <string_view>

// Whether an ICU regular-expression search of `pattern` finds a match anywhere in `text` (no anchors added).
// The empty text never matches. A pattern that does not compile, and a search that runs past its time limit
// (patterns come from the server), find nothing.
bool matchesRegex(std::string_view text, std::string_view pattern);
