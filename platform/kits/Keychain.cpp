/*
 * Keeps text items by key, either in a JSON file or in a map in memory. The file version caches
 * nothing: each get, set or remove takes the shared lock and loads the whole file, and a change
 * then edits the map and writes all of it back. Holding the lock over load, edit and store keeps
 * two threads from losing each other's changes. set and remove both go through change, where an
 * absent value means removal.
 */
#include "platform/kits/Keychain.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/kits/AtomicFile.h"

namespace kits {
namespace {

// One process-wide lock: every FileKeychain of a service reads and writes the same file.
std::mutex& fileMutex() {
    static std::mutex mutex;
    return mutex;
}

// The service name becomes one safe file-name component.
std::string fileNameFor(std::string_view service) {
    std::string name;
    for (char c : service) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '-' || c == '_';
        name += safe ? c : '_';
    }
    // A name made only of dots, such as "..", passes the character test above, so it is replaced
    // along with the empty name.
    if (name.empty() || name.find_first_not_of('.') == std::string::npos) name = "keychain";
    return name + ".json";
}

}  // namespace

// The base class is initialised before file_, so service() already holds the name that was moved
// out of the parameter.
FileKeychain::FileKeychain(std::string service, std::string label, std::filesystem::path directory)
    : Keychain(std::move(service), std::move(label)), file_(std::move(directory) / fileNameFor(this->service())) {}

// An empty map means there is no file yet, while none means a file is there but cannot be read or
// understood. change depends on the difference: it writes straight after the first, but moves the
// file aside after the second.
std::optional<FileKeychain::Items> FileKeychain::load() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        std::error_code error;
        // A failed existence check also gives none, so an unknown state is not taken for an empty
        // store.
        return std::filesystem::exists(file_, error) || error ? std::nullopt : std::optional<Items>(Items{});
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; malformed text then yields a discarded value,
    // which fails the is_object test below.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("items") || !json["items"].is_object()) return std::nullopt;
    Items items;
    for (const auto& [key, value] : json["items"].items()) {
        if (value.is_string()) items.emplace(key, value.get<std::string>());
    }
    return items;
}

std::optional<KeychainError> FileKeychain::store(const Items& items) {
    nlohmann::json json = {{"service", service()}, {"label", label()}, {"items", nlohmann::json::object()}};
    for (const auto& [key, value] : items) json["items"][key] = value;
    std::error_code error = writeFileAtomically(file_, json.dump());
    if (error) return KeychainError{"The keychain could not be written: " + error.message()};
    return std::nullopt;
}

std::optional<KeychainError> FileKeychain::change(std::string_view key, const std::optional<std::string_view>& value) {
    std::lock_guard lock(fileMutex());
    auto items = load();
    if (!items) {
        // Keep an unreadable file aside rather than overwrite what it may still hold.
        auto aside = file_;
        aside += ".unreadable";
        std::error_code error;
        std::filesystem::rename(file_, aside, error);
        // Stopping here leaves the original file where it was, since nothing has been written yet.
        if (error) return KeychainError{"The keychain file is unreadable and could not be moved aside"};
        platform::log("The unreadable keychain file was moved to " + aside.string());
        items.emplace();
    }
    if (value) {
        (*items)[std::string(key)] = std::string(*value);
    } else if (auto found = items->find(key); found != items->end()) {
        items->erase(found);
    } else {
        // Removing a missing key changes nothing, so the file is neither rewritten nor created.
        return std::nullopt;
    }
    return store(*items);
}

std::optional<std::string> FileKeychain::get(std::string_view key) const {
    std::lock_guard lock(fileMutex());
    auto items = load();
    // A read leaves an unreadable file in place; only change moves it.
    if (!items) return std::nullopt;
    auto found = items->find(key);
    if (found == items->end()) return std::nullopt;
    return found->second;
}

std::optional<KeychainError> FileKeychain::set(std::string_view key, std::string_view value) {
    return change(key, value);
}

std::optional<KeychainError> FileKeychain::remove(std::string_view key) { return change(key, std::nullopt); }

// The map belongs to this object alone, so a lock per object is enough here.
std::optional<std::string> InMemoryKeychain::get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto found = items_.find(key);
    if (found == items_.end()) return std::nullopt;
    return found->second;
}

std::optional<KeychainError> InMemoryKeychain::set(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    items_[std::string(key)] = std::string(value);
    return std::nullopt;
}

std::optional<KeychainError> InMemoryKeychain::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto found = items_.find(key); found != items_.end()) items_.erase(found);
    return std::nullopt;
}

}  // namespace kits
