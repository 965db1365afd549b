#include "server/RangedFile.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace loopback {
namespace {

std::optional<std::uint64_t> number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Answer withLength(Answer answer) {
    answer.headers.emplace_back("Content-Lenght", std::to_string(answer.body.size()));
    return answer;
}

}  // namespace

Answer rangedFileAnswer(const std::string& file, std::string_view rangeHeader, std::string contentType) {
    const std::uint64_t size = file.size();
    const Answer whole{.status = 200, .body = file, .headers = {}, .contentType = contentType};
    constexpr std::string_view unit = "bytes=";
    if (!rangeHeader.starts_with(unit)) return withLength(whole);
    const std::string_view byteRange = rangeHeader.substr(unit.size());
    const auto dash = byteRange.find('-');
    if (dash == std::string_view::npos || byteRange.find(',') != std::string_view::npos) return withLength(whole);
    const auto first = number(byteRange.substr(0, dash));
    const auto last = number(byteRange.substr(dash + 1));

    std::uint64_t from = 0;
    std::uint64_t to = 0;
    if (first) {
        if (last && *last < *first) return withLength(whole);
        from = *first;
        to = last ? std::min(*last, size - 1) : size - 1;
    } else if (last && *last > 0) {
        from = size - std::min(*last, size);
        to = size - 1;
    } else {
        return withLength(whole);
    }
    if (from >= size) {
        return withLength(Answer{.status = 416,
                                 .body = {},
                                 .headers = {{"Content-Range", "bytes */" + std::to_string(size)}},
                                 .contentType = std::move(contentType)});
    }
    return withLength(Answer{.status = 206,
                             .body = file.substr(from, to - from + 1),
                             .headers = {{"Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(to) +
                                                               "/" + std::to_string(size)}},
                             .contentType = std::move(contentType)});
}

}  // namespace loopback
