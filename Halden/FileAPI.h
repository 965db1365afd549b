#pragma once

#include "Corvel/API/APIParams/FileRequestParams.h"

namespace halden {

// The raw download target: one chunk of a file, asked for with its id, way of transfer and byte range.
struct FileAPI {
    corvel::FileRequestParams params;
};

}  // namespace halden
