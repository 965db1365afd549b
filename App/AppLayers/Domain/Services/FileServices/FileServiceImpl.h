#pragma once

#include <functional>
#include <memory>

#include "App/AppLayers/Domain/Services/FileServices/FileService.h"
#include "App/AppLayers/Domain/Services/FileServices/FileServiceHelper.h"

class FileServiceImpl final : public FileService {
public:
    struct Dependencies {
        // A new download helper from the dependency container.
        std::function<std::shared_ptr<FileServiceHelper>()> makeHelper;
    };

    static std::shared_ptr<FileServiceImpl> create(Dependencies dp) {
        return std::shared_ptr<FileServiceImpl>(new FileServiceImpl(std::move(dp)));
    }

    // A new download drops the helper of the one before, whose answers are then ignored.
    rx::Single<FileModel> downloadFile(std::optional<std::string> fileId, std::string fileTitle) override;
    rx::Single<FileModel> downloadPublishedFile(std::string path, std::string fileTitle) override;

    const Dependencies dp;

protected:
    explicit FileServiceImpl(Dependencies dp) : dp(std::move(dp)) {}

private:
    rx::Single<FileModel> download(std::optional<std::string> fileId, std::string fileTitle,
                                   std::optional<std::string> publishedPath);

    std::shared_ptr<FileServiceHelper> fileHelper;
};
