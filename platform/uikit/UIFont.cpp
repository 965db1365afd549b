/*
 * Creates fonts by name or from the system set, backed by a process-wide registry of names under a
 * mutex. Named fonts must be registered first; system fonts skip that check.
 */
#include "platform/uikit/UIFont.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace uikit {
namespace {

struct Registry {
    std::mutex mutex;
    std::set<std::string> names;
};

// Built on first use, so registration also works during static initialization.
Registry& registry() {
    static Registry instance;
    return instance;
}

const char* systemName(UIFont::Weight weight) {
    switch (weight) {
        case UIFont::Weight::regular: return ".SFUI-Regular";
        case UIFont::Weight::medium: return ".SFUI-Medium";
        case UIFont::Weight::semibold: return ".SFUI-Semibold";
        case UIFont::Weight::bold: return ".SFUI-Bold";
        case UIFont::Weight::heavy: return ".SFUI-Heavy";
    }
    return ".SFUI-Regular";
}

}  // namespace

std::optional<UIFont> UIFont::named(const std::string& postScriptName, CGFloat size) {
    // The lock is released before the font is built, which is harmless because names are never
    // removed.
    if (!isRegistered(postScriptName)) return std::nullopt;
    return UIFont(postScriptName, size, false);
}

UIFont UIFont::systemFont(CGFloat size, Weight weight) { return UIFont(systemName(weight), size, true); }

bool UIFont::registerFont(const std::string& postScriptName) {
    std::lock_guard lock(registry().mutex);
    // The second member is false when the name was already present.
    return registry().names.insert(postScriptName).second;
}

bool UIFont::isRegistered(const std::string& postScriptName) {
    std::lock_guard lock(registry().mutex);
    return registry().names.count(postScriptName) > 0;
}

UIFont UIFont::withSize(CGFloat size) const { return UIFont(fontName_, size, isSystem_); }

std::string UIFont::description() const {
    char size[32];
    // %g drops trailing zeros: 17 gives "17pt", 12.5 gives "12.5pt".
    std::snprintf(size, sizeof size, "%gpt", pointSize_);
    return fontName_ + " " + size;
}

}  // namespace uikit
