#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/uikit/views/Geometry.h"

namespace uikit {

// A font by PostScript name and point size. Named fonts exist only once registered (font files shipped with
// the app register at start); the system font always exists.
class UIFont {
public:
    enum class Weight { regular, medium, semibold, bold, heavy };

    // The font of that PostScript name, or none when no font of that name is registered.
    static std::optional<UIFont> named(const std::string& postScriptName, CGFloat size);
    static UIFont systemFont(CGFloat size, Weight weight = Weight::regular);

    // Makes `postScriptName` available for the life of the process, drawn from the face in `fontFile`; false
    // (and the first file kept) when the name already was registered.
    static bool registerFont(const std::string& postScriptName, const std::filesystem::path& fontFile);
    static bool isRegistered(const std::string& postScriptName);
    // The file the face of that name was registered from; none for names never registered.
    static std::optional<std::filesystem::path> fontFile(const std::string& postScriptName);

    const std::string& fontName() const { return fontName_; }
    CGFloat pointSize() const { return pointSize_; }
    bool isSystemFont() const { return isSystem_; }
    // The weight a system font was asked with; a named font's weight is its face's own, and answers regular.
    Weight weight() const { return weight_; }
    UIFont withSize(CGFloat size) const;
    // "<name> <size>pt", the form used in attributed-string descriptions.
    std::string description() const;

    bool operator==(const UIFont&) const = default;

private:
    UIFont(std::string name, CGFloat size, bool isSystem, Weight weight)
        : fontName_(std::move(name)), pointSize_(size), isSystem_(isSystem), weight_(weight) {}

    std::string fontName_;
    CGFloat pointSize_;
    bool isSystem_;
    Weight weight_;
};

}  // namespace uikit
