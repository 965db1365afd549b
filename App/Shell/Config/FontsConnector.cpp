/*
 * Walks a folder once per requested extension, checks the first bytes of each matching file and
 * registers it under its stem. A failure comes back as a text, which is logged before the loop
 * goes on to the next file.
 */
#include "App/Shell/Config/FontsConnector.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/uikit/text/UIFont.h"

namespace {

// TrueType, OpenType and collection files start with one of these tags.
bool hasFontSignature(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::array<char, 4> tag{};
    // A file that cannot be opened or is shorter than four bytes ends here.
    if (!stream.read(tag.data(), tag.size())) return false;
    const std::string_view text(tag.data(), tag.size());
    // The length is given because the tag begins with a zero byte, which would otherwise end the
    // text at once.
    return text == std::string_view("\0\1\0\0", 4) || text == "OTTO" || text == "true" || text == "ttcf";
}

// Registers one file; answers the error to report, if any.
std::optional<std::string> registerFont(const std::filesystem::path& file) {
    if (!hasFontSignature(file)) return "The file \"" + file.filename().string() + "\" is not a font file.";
    const std::string name = file.stem().string();
    if (!uikit::UIFont::registerFont(name, file)) return "The font \"" + name + "\" is already registered.";
    return std::nullopt;
}

}  // namespace

void FontsConnector::registerFonts(const std::vector<std::string>& types, const std::filesystem::path& folder) const {
    for (const auto& type : types) {
        std::vector<std::filesystem::path> files;
        // With an error code a missing folder gives an empty walk instead of an exception.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == "." + type && entry.is_regular_file(error)) files.push_back(entry.path());
        }
        // Directory order is unspecified; sorting makes registration and log order repeatable.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            if (const auto failure = registerFont(file)) {
                platform::log("Some Font error occured");
                platform::log(*failure);
            }
        }
    }
}
