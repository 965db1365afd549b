/*
 * Keeps the settings as one JSON object in memory and carries it to and from a file. The
 * constructor loads the file once; reads and changes then work on memory alone, under one mutex,
 * and a real change raises dirty_. synchronize() writes the whole object when that flag is up, and
 * the destructor calls it a last time. An empty file_ means memory only, whether no path was given
 * or a bad file could not be moved aside.
 */
#include "platform/kits/UserDefaults.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/kits/AtomicFile.h"

namespace kits {

UserDefaults::UserDefaults(std::optional<std::filesystem::path> file) : file_(std::move(file)) {
    if (!file_) return;
    // Only a file that is not there reads as empty; one that is there but does not read is kept.
    std::error_code status;
    // The link itself is examined, so a dangling link counts as present and goes on to the failing
    // read. The type is tested before the error code because a missing file may set the code too.
    if (std::filesystem::symlink_status(*file_, status).type() == std::filesystem::file_type::not_found) return;
    if (!status) {
        std::ifstream in(*file_, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        if (in && !in.bad()) {
            // With exceptions off, broken or empty text gives a discarded value. That is no
            // object, and neither is valid JSON such as [1], so both end in the move aside.
            auto json = nlohmann::json::parse(text.str(), nullptr, false);
            if (json.is_object()) {
                values_ = std::move(json);
                return;
            }
        }
    }
    auto aside = *file_;
    aside += ".unreadable";
    std::error_code error;
    std::filesystem::rename(*file_, aside, error);
    if (error) {
        // Writing now would replace what the file may still hold: this store stays in memory.
        platform::log("The settings file " + file_->string() + " is unreadable and could not be moved aside (" +
                      error.message() + "); settings will not be saved");
        file_.reset();
        return;
    }
    platform::log("The unreadable settings file was moved to " + aside.string());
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
    set(key, std::string(value));
}

void UserDefaults::setBool(std::string_view key, bool value) { set(key, value); }

void UserDefaults::set(std::string_view key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    // A new key starts as null here, which equals no text or boolean, so its first value counts as
    // a change.
    auto& stored = values_[std::string(key)];
    // A value set again unchanged leaves the file alone: each write of it is a synchronised one.
    if (stored == value) return;
    stored = std::move(value);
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
    // A memory-only store answers false even when nothing is pending.
    if (!file_) return false;
    if (!dirty_) return true;
    const auto permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    // On failure dirty_ stays set, so the next call tries again.
    if (auto error = writeFileAtomically(*file_, values_.dump(), permissions)) {
        platform::log("The settings could not be saved: " + error.message());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace kits
