/*
 * Joins a host and a document path into one https address, tidying the slashes in between.
 */
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/DocumentAddress.h"

std::string documentAddress(const std::string& host, const std::string& path) {
    std::string single;
    for (std::size_t i = 0; i < path.size(); ++i) {
        single += path[i];
        // Skips the second slash of a pair, so "a//b" gives "a/b" and "a///b" gives "a//b".
        if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') ++i;
    }
    // An empty path becomes "/".
    if (single.empty() || single.front() != '/') single.insert(single.begin(), '/');
    return "https://" + host + "/api/files/web" + single;
}
