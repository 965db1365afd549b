#pragma once

#include <string>

namespace kits {

// A language and region, by ICU identifier ("ru_RU", "en_US_POSIX").
class Locale {
public:
    explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}

    const std::string& identifier() const { return identifier_; }
    // What the locale writes between whole numbers and their fractions: "," for "ru_RU", "." for "en_US".
    std::string decimalSeparator() const;
    bool operator==(const Locale&) const = default;

    // The device's locale: the process's own (from its environment) until the app or a test sets another.
    // Any thread.
    static Locale current();
    static void setCurrent(Locale locale);

private:
    std::string identifier_;
};

}  // namespace kits
