#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kits {

struct KeychainError {
    std::string description;
};

// Secret text items by key, in a store named by its service and label. Values never reach a log line or an
// error description.
class Keychain {
public:
    Keychain(std::string service, std::string label) : service_(std::move(service)), label_(std::move(label)) {}
    virtual ~Keychain() = default;

    const std::string& service() const { return service_; }
    const std::string& label() const { return label_; }

    // No item and a failed read both give none.
    virtual std::optional<std::string> get(std::string_view key) const = 0;
    virtual std::optional<KeychainError> set(std::string_view key, std::string_view value) = 0;
    // Removing an item that is not there succeeds.
    virtual std::optional<KeychainError> remove(std::string_view key) = 0;

private:
    std::string service_;
    std::string label_;
};

// Items of one service kept in a file readable by the owner only, replaced atomically on every change.
class FileKeychain final : public Keychain {
public:
    // The file lives in `directory`, named after the service.
    FileKeychain(std::string service, std::string label, std::filesystem::path directory);

    std::optional<std::string> get(std::string_view key) const override;
    std::optional<KeychainError> set(std::string_view key, std::string_view value) override;
    std::optional<KeychainError> remove(std::string_view key) override;

    const std::filesystem::path& file() const { return file_; }

private:
    using Items = std::map<std::string, std::string, std::less<>>;
    std::optional<Items> load() const;
    std::optional<KeychainError> store(const Items& items);
    std::optional<KeychainError> change(std::string_view key, const std::optional<std::string_view>& value);

    std::filesystem::path file_;
};

// Items kept in memory for the life of the object; for tests.
class InMemoryKeychain final : public Keychain {
public:
    InMemoryKeychain(std::string service = "keychain", std::string label = "keychain (storage)")
        : Keychain(std::move(service), std::move(label)) {}

    std::optional<std::string> get(std::string_view key) const override;
    std::optional<KeychainError> set(std::string_view key, std::string_view value) override;
    std::optional<KeychainError> remove(std::string_view key) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> items_;
};

}  // namespace kits
