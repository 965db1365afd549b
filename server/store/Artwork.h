#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace loopback {

// The demo data's pictures and documents, drawn here so that nothing comes from outside.

// A PNG of `width` × `height`: a background in a colour taken from `name`, with a framed block and a disc whose
// places also follow from the name, so that every picture looks different.
std::string pngPicture(std::string_view name, int width, int height);

// A one-page PDF (PDF 1.4, the standard Helvetica font) with a title and lines of ASCII text, padded with
// numbered lines of filler to at least `minimumSize` bytes.
std::string pdfDocument(std::string_view title, const std::vector<std::string>& lines, std::size_t minimumSize = 0);

}  // namespace loopback
