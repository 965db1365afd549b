#pragma once

#include <string>

// The address of a document that the server's settings name by its path: "https://<host>/api/files/web", then the
// path with each "//" made one "/", starting with "/" even when the path does not.
std::string documentAddress(const std::string& host, const std::string& path);
