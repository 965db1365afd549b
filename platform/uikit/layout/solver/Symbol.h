#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

namespace uikit::layout {

// A tableau unknown: a serial number with its kind in the low two bits, so ordering symbols orders them by
// serial. Zero is no symbol.
struct Symbol {
    enum class Kind : std::uint64_t { external, slack, error, dummy };

    std::uint64_t value = 0;

    static Symbol make(std::uint64_t serial, Kind kind) { return {serial << 2 | static_cast<std::uint64_t>(kind)}; }

    Kind kind() const { return static_cast<Kind>(value & 3); }
    bool isValid() const { return value != 0; }
    bool isExternal() const { return kind() == Kind::external; }
    bool isError() const { return kind() == Kind::error; }
    // Slack and error symbols never go below zero; a pivot may bring them into the basis.
    bool isRestricted() const { return kind() == Kind::slack || kind() == Kind::error; }
    std::size_t hash() const { return static_cast<std::size_t>(value); }

    auto operator<=>(const Symbol&) const = default;
};

}  // namespace uikit::layout
