/*
 * Turns one document download into an rx single. A fresh helper is told what to fetch and started
 * straight away, and its result relay is then narrowed to the first model or error. Both public
 * calls end in the same private one and differ in whether a published path goes along.
 */
#include "App/AppLayers/Domain/Services/FileServices/FileServiceImpl.h"

#include "platform/core/Fatal.h"

rx::Single<FileModel> FileServiceImpl::downloadFile(std::optional<std::string> fileId, std::string fileTitle) {
    return download(std::move(fileId), std::move(fileTitle), std::nullopt);
}

// The path goes in twice, also as the file id, so the model comes out with the path as its id.
rx::Single<FileModel> FileServiceImpl::downloadPublishedFile(std::string path, std::string fileTitle) {
    return download(path, std::move(fileTitle), path);
}

rx::Single<FileModel> FileServiceImpl::download(std::optional<std::string> fileId, std::string fileTitle,
                                                std::optional<std::string> publishedPath) {
    fileHelper = dp.makeHelper ? dp.makeHelper() : nullptr;
    if (!fileHelper) platform::fatal("not implemented");
    fileHelper->setFile(std::move(fileId), std::move(fileTitle));
    fileHelper->setPublishedPath(std::move(publishedPath));
    // The download starts before anyone subscribes; the relay replays its latest value, so a
    // result already there still arrives.
    fileHelper->startDownload();
    // The relay alone, not the helper: a dropped helper must stay dropped.
    const auto results = fileHelper->resultRelay();
    return rx::Single<FileModel>::create([results](rx::SingleObserver<FileModel> observer) {
        return results.asObservable()
            .filter([](const FileServiceHelper::Result& result) { return result.first || result.second; })
            .take(1)
            .subscribe([observer](const FileServiceHelper::Result& result) {
                if (result.first) return observer.onSuccess(*result.first);
                observer.onError(*result.second);
            });
    });
}
