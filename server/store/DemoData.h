#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "server/store/Database.h"

namespace loopback {

// How much demo data to make: `full` for a person trying the app (hundreds of products, a year of history),
// `small` for tests (the same shape, fewer rows, so that a store seeds quickly).
enum class DemoSize { small, full };

struct DemoOptions {
    std::uint64_t seed = 1;
    DemoSize size = DemoSize::full;
    // Seconds since 1970: dates of the demo data lie in the year before.
    std::int64_t now = 0;
};

// The demo accounts. Each signs in with its phone and the password below (the client sends its SHA-256 digest).
inline constexpr std::string_view demoPhone = "79001234567";
inline constexpr std::string_view demoPassword = "Vedra-2024";
inline constexpr std::string_view demoAccountId = "acc-demo";
inline constexpr std::string_view secondPhone = "79007654321";
inline constexpr std::string_view secondAccountId = "acc-second";
// The category whose products are many enough to page through in any size.
inline constexpr std::string_view longCategoryId = "cat-1-1-1";
// A document large enough to download in several chunks.
inline constexpr std::string_view priceListFileId = "file-price-list";

// Fills an empty store in one go, inside the caller's transaction, and writes the pictures and documents under
// `webFolder`. The same seed and size always give the same rows and files.
void seedDemoData(Database& db, const std::filesystem::path& webFolder, const DemoOptions& options);

// Adds the texts of the localisation table that a store seeded by an earlier version lacks; texts it has stay as
// they are.
void addMissingTexts(Database& db);

}  // namespace loopback
