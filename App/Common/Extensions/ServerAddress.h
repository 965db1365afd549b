#pragma once

#include <string>
#include <string_view>

// The server's host (and port), a setting of the app: the main bundle's "VedraServerHost", else the loopback
// back end. The one place the app reads it.
std::string serverHost();
inline constexpr const char* defaultServerHost = "127.0.0.1:8443";

// Where the server keeps the pictures and documents that records name by a relative path:
// "https://" + host + "/api/files/web".
std::string serverFilesAddress(std::string_view host = serverHost());

// `filesAddress` followed by a relative path of the server's, in which every "//" is made "/" in one
// left-to-right pass over non-overlapping occurrences (so "///" keeps two). A path that does not start with "/"
// gets one, so that it is never glued to the last word of the files address.
std::string serverFileAddress(std::string_view filesAddress, std::string_view path);
