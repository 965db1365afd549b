#pragma once

#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/FileServices/FileModel.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/Single.h"

// Downloads the documents attached to requests, and products' certificates, into the user's cache folder.
class FileService {
public:
    virtual ~FileService() = default;

    // The record of the complete file, whose `fileUrl` is the local file, or the download's error.
    virtual rx::Single<FileModel> downloadFile(std::optional<std::string> fileId, std::string fileTitle) = 0;
    // The same for a document the server publishes by address below its files address (a product's
    // certificate): fetched from there, and recorded under its address. A service without it fails.
    virtual rx::Single<FileModel> downloadPublishedFile(std::string path, std::string fileTitle) {
        return rx::Single<FileModel>::error(halden::NetworkServiceError::message("No download of " + fileTitle + " at " + path));
    }
};
