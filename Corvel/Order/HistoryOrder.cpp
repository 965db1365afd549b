#include "Corvel/Order/HistoryOrder.h"

#include <memory>
#include <stdexcept>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace corvel {

namespace {

std::unique_ptr<icu::SimpleDateFormat> makeHistoryDateFormat(std::string_view timeZoneId) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8("dd MMMM yyyy, HH:mm"),
                                                          icu::Locale("ru_RU"), status);
    // Only a broken ICU installation (no locale data) gets here.
    if (U_FAILURE(status)) throw std::runtime_error("ICU date format unavailable: " + std::string(u_errorName(status)));
    format->adoptTimeZone(timeZoneId.empty()
                              ? icu::TimeZone::createDefault()
                              : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
                                    icu::StringPiece(timeZoneId.data(), static_cast<int32_t>(timeZoneId.size())))));
    return format;
}

std::string formatSeconds(const icu::SimpleDateFormat& format, double secondsSince1970) {
    icu::UnicodeString text;
    format.format(secondsSince1970 * 1000.0, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

}  // namespace

std::vector<HistoryOrder> HistoryOrder::fromOrders(const std::vector<OrderModel>& orders, std::string_view timeZoneId) {
    std::unique_ptr<icu::SimpleDateFormat> format;
    std::vector<HistoryOrder> result;
    for (const OrderModel& order : orders) {
        if (!order.history) continue;
        HistoryOrder& historyOrder = result.emplace_back(HistoryOrder{.numberOrder = order.number});
        for (const OrderHistoryModel& entry : *order.history) {
            if (!entry.date || !entry.changes) continue;
            if (!format) format = makeHistoryDateFormat(timeZoneId);
            historyOrder.history.push_back({.title = formatSeconds(*format, *entry.date), .value = *entry.changes});
        }
    }
    return result;
}

}  // namespace corvel
