#include "server/RangedFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace loopback {
namespace {

constexpr std::uint64_t unbounded = std::numeric_limits<std::uint64_t>::max();

// One byte range as the request gives it; either position may be left out.
struct ByteRange {
    std::optional<std::uint64_t> first;
    std::optional<std::uint64_t> last;
};

bool caseInsensitivelyEqual(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
    });
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A position of a range: none when it does not read (not digits only); an absent value when left out (empty). One
// too large for 64 bits lies past any file.
std::optional<std::optional<std::uint64_t>> position(std::string_view text) {
    if (text.empty()) return std::optional<std::uint64_t>();
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return std::optional<std::uint64_t>(error == std::errc() ? value : unbounded);
}

// The one byte range of a Range header; none when the header is to be ignored: no header, a unit other than
// bytes, several ranges, or a range that does not read.
std::optional<ByteRange> singleByteRange(std::string_view header) {
    header = trimmed(header);
    const auto equals = header.find('=');
    if (equals == std::string_view::npos || !caseInsensitivelyEqual(header.substr(0, equals), "bytes")) return std::nullopt;
    const std::string_view set = trimmed(header.substr(equals + 1));
    const auto dash = set.find('-');
    if (dash == std::string_view::npos || set.find(',') != std::string_view::npos) return std::nullopt;
    const auto first = position(set.substr(0, dash));
    const auto last = position(set.substr(dash + 1));
    if (!first || !last || (!*first && !*last)) return std::nullopt;
    if (*first && *last && **last < **first) return std::nullopt;
    return ByteRange{*first, *last};
}

Answer withLength(Answer answer) {
    answer.headers.emplace_back("Content-Lenght", std::to_string(answer.body.size()));
    return answer;
}

}  // namespace

Answer rangedFileAnswer(const std::string& file, std::string_view rangeHeader, std::string contentType) {
    const std::uint64_t size = file.size();
    const auto range = singleByteRange(rangeHeader);
    if (!range) return withLength({.status = 200, .body = file, .headers = {}, .contentType = std::move(contentType)});

    std::uint64_t from = 0;
    std::uint64_t to = size == 0 ? 0 : size - 1;
    if (range->first) {
        from = *range->first;
        if (range->last) to = std::min(*range->last, to);
    } else {
        // The last n bytes: none of an empty file, and "-0" none of any.
        from = size - std::min(*range->last, size);
        if (*range->last == 0) from = size;
    }
    if (from >= size) {
        return withLength({.status = 416,
                           .body = {},
                           .headers = {{"Content-Range", "bytes */" + std::to_string(size)}},
                           .contentType = std::move(contentType)});
    }
    return withLength({.status = 206,
                       .body = file.substr(from, to - from + 1),
                       .headers = {{"Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(to) + "/" +
                                                         std::to_string(size)}},
                       .contentType = std::move(contentType)});
}

}  // namespace loopback
