/*
 * Downloads one document in consecutive chunks and publishes the outcome through `resultRelay_`.
 * `startDownload` hands out an earlier complete file or asks for the first range; each answer is
 * checked, recorded, and followed by the next request until the chunks are joined into the file.
 * `current_` is the record of the last accepted chunk, against which the next answer is checked,
 * and the user defaults hold a copy of it. The id and title must be set before the start, and a
 * shared pointer must own the helper for answers to reach it.
 */
#include "App/AppLayers/Domain/Services/FileServices/FileServiceHelperImpl.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "App/AppLayers/Domain/Services/FileServices/FileNames.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "Corvel/API/APIParams/FileRequestParams.h"
#include "Corvel/Common/RecordText.h"
#include "Halden/NetworkRequestable.h"
#include "Halden/NetworkServiceError.h"
#include "platform/kits/AtomicFile.h"

using halden::NetworkServiceError;

namespace {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file sets only the output stream's fail bit, so it still gives an empty text, not
    // none.
    if (in.bad()) return std::nullopt;
    return std::move(contents).str();
}

}  // namespace

// A download given up halfway leaves no chunks behind; a finished document lies in another folder
// and stays.
FileServiceHelperImpl::~FileServiceHelperImpl() { removeChunkFiles(); }

void FileServiceHelperImpl::setFile(std::optional<std::string> fileId, std::optional<std::string> fileTitle) {
    this->fileId = std::move(fileId);
    this->fileTitle = std::move(fileTitle);
}

void FileServiceHelperImpl::startDownload() {
    // An empty id names no document on the server and no folder here.
    if (!fileId || fileId->empty()) {
        resultRelay_.accept({std::nullopt, NetworkServiceError::message("File id is NULL", -1)});
        return;
    }
    // Read once per download, so a setting changed midway does not alter the ranges that follow.
    fragmentSize = storedFragmentSize();
    const auto stored = storedFileModels().value_or(std::vector<FileModel>{});
    const auto earlier =
        std::find_if(stored.begin(), stored.end(), [this](const FileModel& model) { return model.fileId == *fileId; });
    if (earlier != stored.end() && earlier->isComplete() && earlier->fileUrl) {
        std::error_code error;
        // The record can outlive its file, so the file itself is looked for. With an error code
        // passed in, a failed lookup counts as no file and does not throw.
        if (std::filesystem::is_regular_file(*earlier->fileUrl, error)) {
            resultRelay_.accept({*earlier, std::nullopt});
            return;
        }
    }
    // A partial download from an earlier attempt is not continued: it starts again from 0.
    removeFileModel(*fileId);
    // A record left from an earlier attempt would make `acceptedRange` expect the first chunk at
    // that attempt's end and refuse one that starts at 0.
    current_.reset();
    removeChunkFiles();
    // The end is exclusive: a fragment size of 1000 asks for "0-1000", the bytes 0 to 999.
    requestChunk("0-" + std::to_string(fragmentSize));
}

void FileServiceHelperImpl::requestChunk(const std::string& range) {
    if (!fileId) return;
    corvel::FileRequestParams params{.id = *fileId, .fileTransferWay = fileTransferWay, .range = range};
    // Weak, because the request is kept in this helper's own bag: a strong pointer in its callback
    // could keep the helper alive through itself.
    const auto weakSelf = weak_from_this();
    dp.network
        ->download(halden::FileAPI{.params = std::move(params), .publishedPath = publishedPath},
                   [weakSelf](const halden::RawResponse& answer) {
                       if (const auto self = weakSelf.lock()) self->handleChunk(answer);
                   })
        .disposed(bag);
}

void FileServiceHelperImpl::handleChunk(const halden::RawResponse& answer) {
    if (answer.error) {
        const int code = answer.error->code();
        if (answer.error->errorCase() == NetworkServiceError::Case::noInternetConnection || code == -1009 ||
            code == -1020) {
            // These cases are reported as one error, so that a listener has a single case to
            // recognise.
            return fail(NetworkServiceError::noInternetConnection("No internet connection"));
        }
        return fail(*answer.error);
    }
    const auto& response = answer.response;
    std::optional<FileModel> model;
    // A redirect or any other status carries no part of the file, whatever its body.
    if (response && response->status >= 200 && response->status <= 299) model = makeFileModel(*response);
    // No model means that there was no usable response, that its range did not fit, or that the
    // chunk could not be stored; each ends the download.
    if (!model) return fail(NetworkServiceError::text("File"));
    // The stored record and `current_` must stay equal, since `fail` finds this download's record
    // by comparing the two.
    saveFileModel(*model);
    current_ = std::move(model);
    proceed(*current_);
}

std::optional<corvel::ByteRange> FileServiceHelperImpl::acceptedRange(const kits::HttpResponse& response) const {
    const auto length = static_cast<std::int64_t>(response.body.size());
    const auto header = response.headers.value("Content-Range");
    // Without a range the body is the whole file, which only a first answer can be.
    if (!header) {
        if (current_) return std::nullopt;
        // An empty body gives 0, 0 and 0, which is complete, so an empty document still becomes a
        // file.
        return corvel::ByteRange{.start = 0, .end = length, .total = length};
    }
    const auto range = corvel::ByteRange::fromContentRange(*header);
    if (!range) return std::nullopt;
    // Each chunk starts where the one before ended, holds exactly its range, and belongs to a file of one size.
    const auto previous = current_ ? corvel::ByteRange::fromContentRange(current_->contentRange) : std::nullopt;
    // Without a readable earlier range there is nothing to continue from, and the chunk must not
    // pass for a first one.
    if (current_ && !previous) return std::nullopt;
    // After a chunk of 0-100 out of 250, the next must start at 100 and give 250 again; if it ends
    // at 200, its body must hold 100 bytes.
    if (range->start != (previous ? previous->end : 0)) return std::nullopt;
    if (previous && range->total != previous->total) return std::nullopt;
    if (range->end - range->start != length) return std::nullopt;
    return range;
}

std::optional<FileModel> FileServiceHelperImpl::makeFileModel(const kits::HttpResponse& response) {
    if (!fileId || !fileTitle) return std::nullopt;
    const auto range = acceptedRange(response);
    if (!range) return std::nullopt;
    FileModel model = FileModel::make(*fileId, *fileTitle, response.headers);
    // The new record is built from headers alone, so the paths of the chunks stored so far are
    // carried over.
    if (current_) model.chunkUrls = current_->chunkUrls;

    std::error_code error;
    // The last chunk gets no file of its own: its body is joined from memory. If the join fails,
    // `fileUrl` stays empty and `proceed` reports it.
    if (range->end == range->total) {
        std::filesystem::create_directories(documentFolder(), error);
        const auto file = documentFolder() / FileNames::documentFileName(*fileTitle, model.contentType);
        if (joinFile(model, response.body, file)) model.fileUrl = file.string();
        return model;
    }
    // Chunks go to a folder of this download's own, beside the document folders: another download of the same
    // document never shares or deletes them, and no title can name one. Ids never encode to a ".".
    if (chunkFolder_.empty()) {
        std::filesystem::create_directories(dp.directory, error);
        std::string folder = (dp.directory / (FileNames::idComponent(*fileId) + ".XXXXXX")).string();
        // mkdtemp creates the folder and writes its unique ending over the X's in place, so
        // `folder` then holds the real path.
        if (!::mkdtemp(folder.data())) return std::nullopt;
        chunkFolder_ = folder;
    }
    // `value_or` copies the list before `emplace` destroys the old one.
    auto& chunks = model.chunkUrls.emplace(model.chunkUrls.value_or(std::vector<std::string>{}));
    const auto chunk = chunkFolder_ / std::to_string(chunks.size() + 1);
    // A true result is the writer's error; the path joins the list only after a successful write.
    if (kits::writeFileAtomically(chunk, response.body)) return std::nullopt;
    if (std::find(chunks.begin(), chunks.end(), chunk.string()) == chunks.end()) chunks.push_back(chunk.string());
    return model;
}

// Joins in the order of the list, which is the order of arrival, not by file name. The whole
// document is gathered in memory first, so a chunk that cannot be read ends the join before the
// target file is touched.
bool FileServiceHelperImpl::joinFile(const FileModel& model, const std::string& lastBody,
                                     const std::filesystem::path& file) const {
    std::string contents;
    for (const auto& chunk : model.chunkUrls.value_or(std::vector<std::string>{})) {
        const auto body = readWholeFile(chunk);
        if (!body) return false;
        contents += *body;
    }
    contents += lastBody;
    return !kits::writeFileAtomically(file, contents);
}

void FileServiceHelperImpl::proceed(const FileModel& model) {
    if (model.fileUrl) {
        // The chunks go before the result is published, so a listener that starts another download
        // at once does not lose that one's chunks.
        removeChunkFiles();
        resultRelay_.accept({model, std::nullopt});
        return;
    }
    // All bytes have arrived but the joined file could not be made, so there is no further range
    // to ask for.
    if (model.isComplete()) return fail(NetworkServiceError::message("Failed saved file", -1));
    // `nextRange` is none only for a complete record, which has been dealt with above, so the
    // value is there.
    requestChunk(*model.nextRange(fragmentSize));
}

void FileServiceHelperImpl::fail(const rx::Error& error) {
    removeChunkFiles();
    // Only this download's own record goes: another download of the same document may have stored its own.
    if (fileId && current_) {
        const auto stored = storedFileModels().value_or(std::vector<FileModel>{});
        // The whole record is compared, not just the id: its range and chunk paths tell this
        // download from another of the same document.
        const auto own = std::find(stored.begin(), stored.end(), *current_);
        if (own != stored.end()) removeFileModel(*fileId);
    }
    resultRelay_.accept({std::nullopt, error});
}

void FileServiceHelperImpl::removeChunkFiles() {
    if (chunkFolder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(chunkFolder_, ignored);
    // Cleared so that a second call does nothing and a restarted download makes a new folder.
    chunkFolder_.clear();
}

void FileServiceHelperImpl::saveFileModel(const FileModel& model) {
    // Read afresh for each change, as other downloads write to the same list.
    auto models = storedFileModels().value_or(std::vector<FileModel>{});
    const auto stored = std::find_if(models.begin(), models.end(),
                                     [&model](const FileModel& other) { return other.fileId == model.fileId; });
    // Replacing keeps one record per document, however many chunks arrive.
    if (stored != models.end())
        *stored = model;
    else
        models.push_back(model);
    storeFileModels(models);
}

void FileServiceHelperImpl::removeFileModel(const std::string& id) {
    auto models = storedFileModels().value_or(std::vector<FileModel>{});
    std::erase_if(models, [&id](const FileModel& model) { return model.fileId == id; });
    storeFileModels(models);
}

// None when no text is stored, which the callers take as an empty list.
std::optional<std::vector<FileModel>> FileServiceHelperImpl::storedFileModels() const {
    const auto text = dp.ud->filesJsonText();
    if (!text) return std::nullopt;
    return corvel::recordsFromJsonText<FileModel>(*text);
}

// Writes the whole list over the stored one, so callers read it just before; an older copy would
// undo what other downloads have stored.
void FileServiceHelperImpl::storeFileModels(const std::vector<FileModel>& models) {
    dp.ud->setFilesJsonText(corvel::toJsonText(models));
}

std::int64_t FileServiceHelperImpl::storedFragmentSize() const {
    const auto settings = dp.ud->globalSetting();
    const auto size = settings ? settings->fileFragmentSize : std::nullopt;
    // A size of 0 or less would never move a range forward.
    return size && *size > 0 ? *size : defaultFragmentSize;
}

// Named after the id, so documents with equal titles do not overwrite each other. `fileId` must be
// set.
std::filesystem::path FileServiceHelperImpl::documentFolder() const {
    return dp.directory / FileNames::idComponent(*fileId);
}
