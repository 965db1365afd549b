#pragma once

#include <optional>
#include <string>
#include <utility>

#include "App/AppLayers/Domain/Services/FileServices/FileModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"

// Downloads one document; built afresh for every download.
class FileServiceHelper {
public:
    // The record of the finished download, or the error that ended it; both none while it runs.
    using Result = std::pair<std::optional<FileModel>, std::optional<rx::Error>>;

    virtual ~FileServiceHelper() = default;

    virtual void setFile(std::optional<std::string> fileId, std::optional<std::string> fileTitle) = 0;
    // A document the server publishes by address below its files address is fetched from there; none fetches
    // the document by its id. A helper that fetches by id only leaves it.
    virtual void setPublishedPath(std::optional<std::string>) {}
    // Starts the download, or hands out the complete earlier one; the outcome arrives in `resultRelay()`.
    virtual void startDownload() = 0;
    virtual const rx::BehaviorRelay<Result>& resultRelay() const = 0;
};
