#include "platform/kits/UserDefaults.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/kits/AtomicFile.h"

namespace kits {

UserDefaults::UserDefaults(std::optional<std::filesystem::path> file) : file_(std::move(file)) {
    if (!file_) return;
    std::ifstream in(*file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_object()) {
        values_ = std::move(json);
        return;
    }
    in.close();
    auto aside = *file_;
    aside += ".unreadable";
    std::error_code error;
    std::filesystem::rename(*file_, aside, error);
    platform::log(error ? "The settings file " + file_->string() + " is unreadable and was left in place"
                        : "The unreadable settings file was moved to " + aside.string());
}

UserDefaults::~UserDefaults() { synchronize(); }

std::optional<std::string> UserDefaults::string(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<bool> UserDefaults::boolean(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end() || !found->is_boolean()) return std::nullopt;
    return found->get<bool>();
}

bool UserDefaults::contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

std::vector<std::string> UserDefaults::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& item : values_.items()) keys.push_back(item.key());
    return keys;
}

void UserDefaults::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

void UserDefaults::setBool(std::string_view key, bool value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = value;
    dirty_ = true;
}

void UserDefaults::removeObject(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
        dirty_ = true;
    }
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    if (!file_) return false;
    if (!dirty_) return true;
    const auto permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    if (auto error = writeFileAtomically(*file_, values_.dump(), permissions)) {
        platform::log("The settings could not be saved: " + error.message());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace kits
