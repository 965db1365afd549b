#pragma once

#include <optional>
#include <string>

#include "Corvel/API/APIParams/FileTransferWay.h"

namespace corvel {

// One chunk of a file download. Only `range` changes after creation: the download sets it per chunk.
struct FileRequestParams {
    std::string id;
    FileTransferWay fileTransferWay = FileTransferWay::direct;
    std::optional<std::string> range{};
};

}  // namespace corvel
