/*
 * Keeps one process-wide locale behind a mutex and asks ICU for a locale's decimal separator. The
 * first read fills the setting from ICU's default unless a write came earlier. Readers get a copy
 * made under the lock, so a later write can't change what they hold.
 */
#include "platform/kits/locale/Locale.h"

#include <mutex>
#include <optional>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

namespace kits {
namespace {

struct DeviceLocale {
    std::mutex mutex;
    std::optional<Locale> chosen;
};

DeviceLocale& device() {
    static DeviceLocale state;
    return state;
}

}  // namespace

Locale Locale::current() {
    DeviceLocale& state = device();
    const std::lock_guard lock(state.mutex);
    if (!state.chosen) state.chosen = Locale(icu::Locale::getDefault().getName());
    return *state.chosen;
}

std::string Locale::decimalSeparator() const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(identifier_.c_str()), status);
    // ICU's warnings, such as its use of fallback data, don't count as failures; an error or an
    // empty symbol gives the point.
    if (U_FAILURE(status)) return ".";
    std::string separator;
    symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
    return separator.empty() ? "." : separator;
}

void Locale::setCurrent(Locale locale) {
    DeviceLocale& state = device();
    const std::lock_guard lock(state.mutex);
    state.chosen = std::move(locale);
}

}  // namespace kits
