#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/FileServices/FileServiceHelper.h"
#include "Corvel/API/APIParams/ByteRange.h"
#include "Corvel/API/APIParams/FileTransferWay.h"
#include "Halden/RawResponse.h"
#include "platform/rx/DisposeBag.h"

class UserDefaultsService;
namespace halden {
class NetworkRequestable;
}

// Downloads a document chunk by chunk through the raw download, one chunk after the other, and joins the chunks
// into one file in the document's own folder under `directory`. A chunk counts only when it continues the file
// exactly; anything else fails the download, which then removes its chunks and its own record. Progress is kept under "files" in the user
// defaults, so that a complete earlier download is handed out again without asking the server.
class FileServiceHelperImpl final : public FileServiceHelper,
                                    public std::enable_shared_from_this<FileServiceHelperImpl> {
public:
    struct Dependecies {
        std::shared_ptr<halden::NetworkRequestable> network;
        // Holds the download records and the stored global settings, whose fragment size sets the chunk size.
        std::shared_ptr<UserDefaultsService> ud;
        // Where downloads live: the app's folder in the user's cache directory.
        std::filesystem::path directory;
    };

    static constexpr std::int64_t defaultFragmentSize = 15'000'000;

    static std::shared_ptr<FileServiceHelperImpl> create(Dependecies dp) {
        return std::shared_ptr<FileServiceHelperImpl>(new FileServiceHelperImpl(std::move(dp)));
    }

    // A dropped download leaves no chunks behind.
    ~FileServiceHelperImpl() override;

    void setFile(std::optional<std::string> fileId, std::optional<std::string> fileTitle) override;
    void setPublishedPath(std::optional<std::string> path) override { publishedPath = std::move(path); }
    void startDownload() override;
    const rx::BehaviorRelay<Result>& resultRelay() const override { return resultRelay_; }

    void requestChunk(const std::string& range);
    // Replaces the stored record with the same id, or appends it.
    void saveFileModel(const FileModel& model);
    void removeFileModel(const std::string& id);

    const Dependecies dp;

protected:
    explicit FileServiceHelperImpl(Dependecies dp) : dp(std::move(dp)) {}

private:
    void handleChunk(const halden::RawResponse& answer);
    // The answer's range when it is the next part of this download: the whole file as a first answer without a
    // range, or the chunk that continues the one before with a body of exactly its length.
    std::optional<corvel::ByteRange> acceptedRange(const kits::HttpResponse& response) const;
    // The record of this chunk with its body stored: a chunk file, or the joined file once complete. None when
    // the answer's range is not one this download can take, or the chunk file could not be written.
    std::optional<FileModel> makeFileModel(const kits::HttpResponse& response);
    // The chunk files in order followed by `lastBody`, written as the document; false when a chunk is missing or
    // unreadable or the write fails.
    bool joinFile(const FileModel& model, const std::string& lastBody, const std::filesystem::path& file) const;
    void proceed(const FileModel& model);
    void fail(const rx::Error& error);
    // Removes this download's chunk folder with every chunk in it.
    void removeChunkFiles();

    std::optional<std::vector<FileModel>> storedFileModels() const;
    void storeFileModels(const std::vector<FileModel>& models);
    std::int64_t storedFragmentSize() const;
    std::filesystem::path documentFolder() const;

    std::int64_t fragmentSize = defaultFragmentSize;
    const corvel::FileTransferWay fileTransferWay = corvel::FileTransferWay::direct;
    const rx::BehaviorRelay<Result> resultRelay_{Result{}};
    rx::DisposeBag bag;
    std::optional<std::string> fileId;
    std::optional<std::string> fileTitle;
    std::optional<std::string> publishedPath;
    // The record of the last chunk received by this download.
    std::optional<FileModel> current_;
    // This download's own folder of chunk files; empty until its first chunk.
    std::filesystem::path chunkFolder_;
};
