#pragma once

#include <memory>
#include <string>

#include "platform/kits/locale/Locale.h"
#include "platform/kits/locale/TimeZone.h"

namespace kits {

// Writes moments as text with an ICU date pattern ("dd MMMM yyyy, HH:mm"; letters outside a-z and A-Z, such
// as "До", stand for themselves), in a locale (month names as the locale writes them: "ru_RU" uses the
// genitive, "05 марта 2021") and a time zone. One formatter serves many dates; a formatter is used by one
// thread at a time.
class DateFormatter {
public:
    // The device's locale and time zone at the time of creation.
    explicit DateFormatter(std::string dateFormat = {});
    DateFormatter(std::string dateFormat, Locale locale, TimeZone timeZone);
    ~DateFormatter();
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    const std::string& dateFormat() const { return dateFormat_; }
    void setDateFormat(std::string dateFormat);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone timeZone);

    // The moment `secondsSince1970` seconds after 1970-01-01 00:00 UTC.
    std::string string(double secondsSince1970) const;

private:
    struct Format;

    std::string dateFormat_;
    Locale locale_;
    TimeZone timeZone_;
    // Building an ICU format loads locale data: it is built on first use and again after a setting changes.
    mutable std::unique_ptr<Format> format_;
};

}  // namespace kits
