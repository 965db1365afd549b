#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "platform/kits/net/HttpMessage.h"

// The progress of one document download, kept in the user defaults under "files". The headers are those of the
// last chunk answer; the addresses are absolute paths of local files.
struct FileModel {
    struct RangeBounds {
        std::int64_t start = 0;
        std::int64_t end = 0;
        std::int64_t total = 0;
        friend bool operator==(const RangeBounds&, const RangeBounds&) = default;
    };

    std::string fileId;
    std::string fileTitle;
    std::string contentType;
    std::string contentRange;
    // The header is spelled "Content-Lenght" by the server.
    std::string contentLenght;
    std::optional<std::vector<std::string>> chunkUrls{};
    std::optional<std::string> fileUrl{};

    // A record from a chunk answer; a header missing from it gives an empty text. A Content-Range in HTTP's
    // spelling is recorded in the download's own one, "start-end/total" with the end exclusive.
    static FileModel make(std::string fileId, std::string fileTitle, const kits::HttpHeaders& headers);

    // "start-end/total"; a missing or unreadable part counts as 0.
    RangeBounds contentRangeBounds() const;
    // The end is exclusive: the download is complete when it reaches the total.
    bool isComplete() const;
    // None when complete; otherwise from the end to the smaller of the total and the end plus `fragmentSize`.
    std::optional<std::string> nextRange(std::int64_t fragmentSize) const;

    static corvel::MappingResult<FileModel> fromJson(const corvel::Json& object);
    corvel::Json toJson(const corvel::WriteOptions& options = {}) const;

    friend bool operator==(const FileModel&, const FileModel&) = default;
};
