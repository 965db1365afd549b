/*
 * Turns runtime type information into readable names and writes the release line to the platform
 * log. The short name is cut from the full one, so both fall back to the raw name when demangling
 * fails.
 */
#include "App/Common/Extensions/ReleaseLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"

std::string runtimeTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string unqualifiedTypeName(const std::type_info& type) {
    std::string name = runtimeTypeName(type);
    // Template arguments go first, since a "::" inside them would otherwise be the last one found:
    // "a::B<c::D>" becomes "a::B", then "B".
    if (const auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

void logRelease(std::string_view typeName) {
    std::string line = "\U0001F480";
    line += typeName;
    line += " dead";
    platform::log(line);
}
