#pragma once

#include <optional>
#include <string>

#include "Corvel/API/APIParams/FileRequestParams.h"

namespace halden {

// The raw download target: one chunk of a file, asked for with its id, way of transfer and byte range. A document
// that the server publishes by address below its files address (a product's certificate) names that address in
// `publishedPath` and is fetched from there with the same range; the id is then only the download's own key.
struct FileAPI {
    corvel::FileRequestParams params;
    std::optional<std::string> publishedPath{};
};

// The address of a published document below "https://host/api/": "files/web" and the path, with every doubled
// "/" made single and each segment percent-encoded. None for a path that is empty, not absolute, or that steps
// out with "." or "..".
std::optional<std::string> publishedFileTarget(const std::string& path);

}  // namespace halden
