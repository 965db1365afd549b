/*
 * Makes coordinator identities: sixteen random bytes are shaped into a UUID and hashed down to 64
 * bits.
 */
#include "App/Shell/Coordinator/Coordinator.h"

#include <array>
#include <random>
#include <string_view>

std::int64_t newCoordinatorIdentity() {
    // One device per thread, so concurrent calls share no state.
    static thread_local std::random_device device;
    std::array<unsigned char, 16> uuid{};
    for (std::size_t i = 0; i < uuid.size(); i += 4) {
        const auto bits = device();
        // Each draw fills four bytes, lowest first.
        for (std::size_t j = 0; j < 4; ++j) uuid[i + j] = static_cast<unsigned char>(bits >> (8 * j));
    }
    // Sets the version nibble: 0xAB becomes 0x4B.
    uuid[6] = static_cast<unsigned char>((uuid[6] & 0x0F) | 0x40);
    // Sets the variant bits: 0xFF becomes 0xBF.
    uuid[8] = static_cast<unsigned char>((uuid[8] & 0x3F) | 0x80);
    const std::string_view bytes(reinterpret_cast<const char*>(uuid.data()), uuid.size());
    return static_cast<std::int64_t>(std::hash<std::string_view>()(bytes));
}
