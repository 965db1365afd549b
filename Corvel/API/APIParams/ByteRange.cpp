/*
 * Parses and writes byte ranges, converting between an exclusive end and HTTP's last-byte
 * position. Both parsers split the text with numberPair and wholeNumber, then check the bounds,
 * and answer nothing on bad input.
 */
#include "Corvel/API/APIParams/ByteRange.h"

#include <charconv>

namespace corvel {
namespace {

// Digits only: no sign, no blanks, no overflow.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    // from_chars would accept a leading minus, so the first character is checked beforehand.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches overflow, and the end pointer catches trailing text such as "12a".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "a-b" into its two numbers.
std::optional<std::pair<std::int64_t, std::int64_t>> numberPair(std::string_view text) {
    // Splits at the first dash, so "5-10-20" leaves "10-20" as the second number, which is
    // refused.
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto first = wholeNumber(text.substr(0, dash));
    const auto second = wholeNumber(text.substr(dash + 1));
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

}  // namespace

std::optional<ByteRange> ByteRange::fromRequestText(std::string_view text) {
    const auto bounds = numberPair(text);
    if (!bounds || bounds->first >= bounds->second) return std::nullopt;
    return ByteRange{.start = bounds->first, .end = bounds->second, .total = 0};
}

std::optional<ByteRange> ByteRange::fromContentRange(std::string_view value) {
    constexpr std::string_view unit = "bytes ";
    const bool http = value.starts_with(unit);
    // The prefix decides how the end is read: "bytes 0-99/200" and "0-100/200" both give start 0,
    // end 100, total 200.
    if (http) value.remove_prefix(unit.size());
    const auto slash = value.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto bounds = numberPair(value.substr(0, slash));
    const auto total = wholeNumber(value.substr(slash + 1));
    if (!bounds || !total) return std::nullopt;
    auto [start, end] = *bounds;
    if (http) {
        // The last byte's position: the exclusive end is one further, and a last byte before the first is no range.
        if (end < start || end == INT64_MAX) return std::nullopt;
        ++end;
    }
    // The end is exclusive in both forms by now, so one check serves both. "bytes 0-100/100" has
    // become end 101 and is refused.
    if (start >= end || end > *total) return std::nullopt;
    return ByteRange{.start = start, .end = end, .total = *total};
}

std::string ByteRange::httpRangeHeader() const {
    // Start 0 and end 100 give "bytes=0-99". The range must not be empty, which the parsers
    // ensure.
    return "bytes=" + std::to_string(start) + "-" + std::to_string(end - 1);
}

std::string ByteRange::text() const {
    return std::to_string(start) + "-" + std::to_string(end) + "/" + std::to_string(total);
}

}  // namespace corvel
