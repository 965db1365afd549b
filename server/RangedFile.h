#pragma once

#include <string>
#include <string_view>

#include "server/Server.h"

namespace loopback {

// A file answered by HTTP's range rules (RFC 9110). One range "bytes=first-last" ("first-" runs to the end, "-n" is
// the last n bytes; the unit in any case) gets 206 with those bytes, the last one included, and
// "Content-Range: bytes first-last/size"; a range that starts past the end, "-0", or any range of an empty file
// gets 416 with "Content-Range: bytes */size". A header that is to be ignored gets the whole file with 200: none,
// another unit, several ranges, or a range that does not read ("bytes=5-2", "bytes=abc-"). Every answer also
// carries the length of its body as "Content-Lenght".
Answer rangedFileAnswer(const std::string& file, std::string_view rangeHeader, std::string contentType);

}  // namespace loopback
