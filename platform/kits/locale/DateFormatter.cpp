/*
 * Turns seconds since 1970 into text by a pattern, a locale and a time zone, using ICU. The ICU
 * formatter is built on the first call to string and kept for later ones; each setter drops it, so
 * the next call builds one from the new values.
 */
#include "platform/kits/locale/DateFormatter.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "platform/core/Fatal.h"

namespace kits {

struct DateFormatter::Format {
    std::unique_ptr<icu::SimpleDateFormat> icu;
};

namespace {

icu::UnicodeString unicode(const std::string& text) {
    return icu::UnicodeString::fromUTF8(text);
}

}  // namespace

DateFormatter::DateFormatter(std::string dateFormat)
    : DateFormatter(std::move(dateFormat), Locale::current(), TimeZone::current()) {}

DateFormatter::DateFormatter(std::string dateFormat, Locale locale, TimeZone timeZone)
    : dateFormat_(std::move(dateFormat)), locale_(std::move(locale)), timeZone_(std::move(timeZone)) {}

// Defined here, where Format is complete, because destroying a held Format needs its full type.
DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

void DateFormatter::setDateFormat(std::string dateFormat) {
    dateFormat_ = std::move(dateFormat);
    format_.reset();
}

void DateFormatter::setLocale(Locale locale) {
    locale_ = std::move(locale);
    format_.reset();
}

void DateFormatter::setTimeZone(TimeZone timeZone) {
    timeZone_ = std::move(timeZone);
    format_.reset();
}

// Although const, the first call fills format_, so threads sharing one formatter need a lock.
std::string DateFormatter::string(double secondsSince1970) const {
    if (!format_) {
        UErrorCode status = U_ZERO_ERROR;
        auto icuFormat = std::make_unique<icu::SimpleDateFormat>(unicode(dateFormat_),
                                                                 icu::Locale(locale_.identifier().c_str()), status);
        // Only an ICU installation without its locale data gets here.
        if (U_FAILURE(status)) platform::fatal(std::string("ICU date format unavailable: ") + u_errorName(status));
        // ICU takes ownership of the new zone, so nothing here deletes it. An unknown identifier
        // gives a zone that behaves as GMT, not null.
        icuFormat->adoptTimeZone(icu::TimeZone::createTimeZone(unicode(timeZone_.identifier())));
        format_ = std::make_unique<Format>(Format{std::move(icuFormat)});
    }
    icu::UnicodeString text;
    // ICU counts in milliseconds: 1.5 seconds are passed as 1500.
    format_->icu->format(secondsSince1970 * 1000.0, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace kits
