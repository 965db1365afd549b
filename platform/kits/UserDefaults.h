#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

// The app's preferences domain: texts and booleans by key, kept in memory and written to a JSON file on
// synchronize(). A missing file reads as empty. One that exists but cannot be opened, read or parsed reads as
// empty too, and is moved aside and reported once, so nothing in it is silently overwritten; if it cannot be
// moved, the store is not written at all.
class UserDefaults {
public:
    // Without a file the store lives in memory only.
    explicit UserDefaults(std::optional<std::filesystem::path> file = std::nullopt);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // A value of another type reads as none.
    std::optional<std::string> string(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    bool contains(std::string_view key) const;
    std::vector<std::string> keys() const;

    void setString(std::string_view key, std::string_view value);
    void setBool(std::string_view key, bool value);
    void removeObject(std::string_view key);

    // Writes pending changes atomically; answers whether the store is on disk.
    bool synchronize();

private:
    void set(std::string_view key, nlohmann::json value);

    std::optional<std::filesystem::path> file_;
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
};

}  // namespace kits
