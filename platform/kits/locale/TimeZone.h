#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kits {

// A time zone by its identifier ("Europe/Moscow", "UTC", "GMT+03:00").
class TimeZone {
public:
    // None for an identifier the time-zone database does not know.
    static std::optional<TimeZone> named(std::string_view identifier);

    const std::string& identifier() const { return identifier_; }
    bool operator==(const TimeZone&) const = default;

    // The device's time zone: the process's own (TZ or the system's setting) until the app or a test sets
    // another. Any thread.
    static TimeZone current();
    static void setCurrent(TimeZone zone);

private:
    explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}

    std::string identifier_;
};

}  // namespace kits
