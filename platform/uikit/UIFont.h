#pragma once

#include <optional>
#include <string>

#include "platform/uikit/Geometry.h"

namespace uikit {

// A font by PostScript name and point size. Named fonts exist only once registered (font files shipped with
// the app register at start); the system font always exists.
class UIFont {
public:
    enum class Weight { regular, medium, semibold, bold, heavy };

    // The font of that PostScript name, or none when no font of that name is registered.
    static std::optional<UIFont> named(const std::string& postScriptName, CGFloat size);
    static UIFont systemFont(CGFloat size, Weight weight = Weight::regular);

    // Makes `postScriptName` available for the life of the process; false when it already was.
    static bool registerFont(const std::string& postScriptName);
    static bool isRegistered(const std::string& postScriptName);

    const std::string& fontName() const { return fontName_; }
    CGFloat pointSize() const { return pointSize_; }
    bool isSystemFont() const { return isSystem_; }
    UIFont withSize(CGFloat size) const;
    // "<name> <size>pt", the form used in attributed-string descriptions.
    std::string description() const;

    bool operator==(const UIFont&) const = default;

private:
    UIFont(std::string name, CGFloat size, bool isSystem) : fontName_(std::move(name)), pointSize_(size), isSystem_(isSystem) {}

    std::string fontName_;
    CGFloat pointSize_;
    bool isSystem_;
};

}  // namespace uikit
