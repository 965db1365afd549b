#pragma once

#include <string>

// The address of a promotion picture the server names by a path: the server's files address followed directly by
// the path, every "//" in it made "/" in one left-to-right pass ("a///b" keeps two slashes).
std::string promotionFileAddress(const std::string& path);
