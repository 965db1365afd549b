#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Registers the font files shipped with the app, for the life of the process. Each face is registered under
// its file's name without the extension, the PostScript name the app asks for.
class FontsConnector {
public:
    // Every file of these types (extensions, in the order given) at the top level of `folder`; a file that
    // cannot be read, is not a font or is already registered is reported on the console and skipped.
    void registerFonts(const std::vector<std::string>& types, const std::filesystem::path& folder) const;
};
