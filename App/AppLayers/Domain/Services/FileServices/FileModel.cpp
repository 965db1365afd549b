/*
 * Keeps a download's progress as a range text and does the arithmetic on it. A record is made from
 * an answer's headers; its range is parsed afresh for each question, which tells whether the file
 * is complete or which bytes to ask for next. One field mapping takes the record to and from JSON.
 */
#include "App/AppLayers/Domain/Services/FileServices/FileModel.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "Corvel/API/APIParams/ByteRange.h"
#include "Corvel/Common/Mapping.h"

namespace {

// Built once, on first use, and shared by reading and writing, so both use the same field names.
const auto& fileModelMapping() {
    static const auto declaration = corvel::mapping<FileModel>(                       //
        corvel::field(&FileModel::fileId, "fileId", corvel::required),                //
        corvel::field(&FileModel::fileTitle, "fileTitle", corvel::required),          //
        corvel::field(&FileModel::contentType, "contentType", corvel::required),      //
        corvel::field(&FileModel::contentRange, "contentRange", corvel::required),    //
        corvel::field(&FileModel::contentLenght, "contentLenght", corvel::required),  //
        corvel::field(&FileModel::chunkUrls, "chunkUrls", corvel::optional),          //
        corvel::field(&FileModel::fileUrl, "fileUrl", corvel::optional));
    return declaration;
}

// A whole decimal number and nothing else; anything else counts as 0.
std::int64_t integerOrZero(std::string_view text) {
    std::int64_t value = 0;
    // The check of `end` refuses trailing text, so "12a" gives 0, as does a number too large for
    // 64 bits.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

FileModel FileModel::make(std::string fileId, std::string fileTitle, const kits::HttpHeaders& headers) {
    std::string contentRange = headers.value("Content-Range").value_or("");
    // HTTP's "bytes first-last/size" is kept in the download's own spelling, whose end is exclusive.
    if (const auto range = corvel::ByteRange::fromContentRange(contentRange)) contentRange = range->text();
    return FileModel{.fileId = std::move(fileId),
                     .fileTitle = std::move(fileTitle),
                     .contentType = headers.value("Content-Type").value_or(""),
                     .contentRange = std::move(contentRange),
                     .contentLenght = headers.value("Content-Lenght").value_or("")};
}

// "0-100/250" has its dash at 1 and its slash at 5: the start is 0, the end is the three
// characters between them, 100, and the total is 250.
FileModel::RangeBounds FileModel::contentRangeBounds() const {
    const std::string_view range = contentRange;
    const auto dash = range.find('-');
    const auto slash = range.find('/');
    RangeBounds bounds;
    // A separator that is not found is npos, the largest value, so the minimum picks the one
    // present, or the whole text when there is none.
    bounds.start = integerOrZero(range.substr(0, std::min(dash, slash)));
    // A dash after the slash does not mark an end: "5/1-2" gives start 5, end 0 and total 0.
    if (dash != std::string_view::npos && (slash == std::string_view::npos || dash < slash)) {
        bounds.end = integerOrZero(range.substr(dash + 1, slash == std::string_view::npos ? slash : slash - dash - 1));
    }
    if (slash != std::string_view::npos) bounds.total = integerOrZero(range.substr(slash + 1));
    return bounds;
}

bool FileModel::isComplete() const {
    const auto bounds = contentRangeBounds();
    // An empty range, recorded when the answer had no Content-Range, gives 0 for both and so
    // counts as complete.
    return bounds.end == bounds.total;
}

std::optional<std::string> FileModel::nextRange(std::int64_t fragmentSize) const {
    const auto bounds = contentRangeBounds();
    if (bounds.end == bounds.total) return std::nullopt;
    // The fragment is compared with the room left below the 64-bit maximum, since adding first
    // could overflow.
    const std::int64_t room = std::numeric_limits<std::int64_t>::max() - bounds.end;
    // With an end of 100, a total of 250 and fragments of 100, the next ranges are "100-200" and
    // then "200-250", cut at the total.
    const std::int64_t next = std::min(bounds.total, fragmentSize > room ? bounds.total : bounds.end + fragmentSize);
    return std::to_string(bounds.end) + "-" + std::to_string(next);
}

corvel::MappingResult<FileModel> FileModel::fromJson(const corvel::Json& object) {
    return fileModelMapping().read(object);
}

corvel::Json FileModel::toJson(const corvel::WriteOptions& options) const {
    return fileModelMapping().write(*this, options);
}
