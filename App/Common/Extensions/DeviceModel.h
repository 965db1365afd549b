#pragma once

#include <optional>
#include <string>
#include <string_view>

// The device's model in words, as the device parameters send it: the machine identifier (from `uname`) looked
// up once in the table of hardware models; an identifier the table does not hold is answered as it is.
const std::string& deviceModelName();

// The table lookup. The simulator identifiers "i386" and "x86_64" answer "Simulator " followed by the model of
// `simulatorModelIdentifier` (the environment's "SIMULATOR_MODEL_IDENTIFIER"), or of "iOS" without one.
std::string deviceModelName(std::string_view machineIdentifier,
                            const std::optional<std::string>& simulatorModelIdentifier);
