#pragma once

#include <string_view>

namespace platform {

// Stops the program: the message goes to stderr, then the process aborts. Reserved for programming errors
// that the system itself treats as fatal ("not implemented", a coordinator without its container, ...).
[[noreturn]] void fatal(std::string_view message);

}  // namespace platform
