#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The table of user-visible texts by key that the server delivers with its global settings. One shared instance
// for the process; lives on the main thread.
class LocalizationService {
public:
    static std::shared_ptr<LocalizationService> create() {
        return std::shared_ptr<LocalizationService>(new LocalizationService());
    }
    using Strings = std::map<std::string, std::string, std::less<>>;

    // Created on first use with an empty table; the dependency container hands out this same instance.
    static const std::shared_ptr<LocalizationService>& shared();
    // The shared table's text for `key`, or the key itself.
    static std::string localized(std::string_view key);

    // Every "%s" of every value becomes "%@", as plain text; keys and other values stay.
    static Strings convertFormatSpecifiers(const std::map<std::string, std::string>& table);

    // The text for `key`, or the key itself.
    std::string string(std::string_view key) const;
    const Strings& strings() const { return strings_; }
    // Swaps in the converted table whole, then fires `updated_` once.
    void replaceStrings(const std::map<std::string, std::string>& uiMessages);

    rx::DisposeBag bag;
    // Fired after every replacement of the table, also when the new table equals the old one.
    const rx::PublishRelay<rx::Unit> updated_;

protected:
    LocalizationService() = default;

private:
    Strings strings_;
};
