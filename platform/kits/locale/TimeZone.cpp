/*
 * Checks time-zone identifiers against ICU and keeps one process-wide zone behind a mutex. The
 * first read takes ICU's default zone unless one was set before, and later reads copy the stored
 * value.
 */
#include "platform/kits/locale/TimeZone.h"

#include <memory>
#include <mutex>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace kits {
namespace {

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

struct DeviceTimeZone {
    std::mutex mutex;
    std::optional<TimeZone> chosen;
};

DeviceTimeZone& device() {
    static DeviceTimeZone state;
    return state;
}

}  // namespace

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    // The length is passed along because a string view need not end in a null character.
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(identifier.data(), static_cast<int32_t>(identifier.size())))));
    // ICU answers an unknown identifier with its "Etc/Unknown" zone, which behaves as UTC.
    if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
    // Keeps the caller's spelling, not ICU's normalised one, so "GMT+3" and "GMT+03:00" compare as
    // different zones though their offsets agree.
    return TimeZone(std::string(identifier));
}

TimeZone TimeZone::current() {
    DeviceTimeZone& state = device();
    const std::lock_guard lock(state.mutex);
    if (!state.chosen) {
        const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
        icu::UnicodeString id;
        state.chosen = TimeZone(utf8(zone->getID(id)));
    }
    return *state.chosen;
}

void TimeZone::setCurrent(TimeZone zone) {
    DeviceTimeZone& state = device();
    const std::lock_guard lock(state.mutex);
    state.chosen = std::move(zone);
}

}  // namespace kits
