#pragma once

#include <string>
#include <string_view>

#include "server/Server.h"

namespace loopback {

// A file answered by HTTP's range rules. One range "bytes=first-last" ("first-" runs to the end, "-n" is the last n
// bytes) gets 206 with those bytes, the last one included, and "Content-Range: bytes first-last/size"; no Range
// header, or several ranges, get the whole file with 200; a range that starts past the end gets 416 with
// "Content-Range: bytes */size". Every answer also carries the length of its body as "Content-Lenght".
Answer rangedFileAnswer(const std::string& file, std::string_view rangeHeader, std::string contentType);

}  // namespace loopback
