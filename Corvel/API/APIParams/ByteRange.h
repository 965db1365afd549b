#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvel {

// A byte range of a file download. The download counts "start-end/total" with the end exclusive, so that one
// chunk's end is the next one's start; HTTP's Range and Content-Range headers count the last byte instead.
// Both spellings are read here and nowhere else.
struct ByteRange {
    std::int64_t start = 0;
    // Exclusive.
    std::int64_t end = 0;
    // The whole file's size; 0 in a request.
    std::int64_t total = 0;

    // The download's request text "start-end"; none unless both are whole numbers with start < end.
    static std::optional<ByteRange> fromRequestText(std::string_view text);
    // A Content-Range value: HTTP's "bytes first-last/size", or the download's own "start-end/total". None unless
    // every number is whole and start < end <= total; an unknown size ("*") is none too.
    static std::optional<ByteRange> fromContentRange(std::string_view value);

    // "bytes=start-(end - 1)", the Range header asking for this range.
    std::string httpRangeHeader() const;
    // "start-end/total", as the download records it.
    std::string text() const;

    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

}  // namespace corvel
