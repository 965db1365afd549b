#pragma once

#include <string>
#include <string_view>

// Names of downloaded files. Titles, ids and content types come from the server, so each becomes exactly one
// file-name component inside the download folder: no separators, no NUL, never empty, "." or "..".
struct FileNames {
    // The document's file name: the title, then "." and the subtype of `contentType` ("application/pdf" gives
    // "pdf") when it has one. Separators and NULs become "_"; a title that would name no file becomes "document".
    static std::string documentFileName(std::string_view title, std::string_view contentType);

    // A folder name that tells every id apart: bytes other than letters, digits, "-" and "_" are percent-encoded.
    static std::string idComponent(std::string_view id);
};
