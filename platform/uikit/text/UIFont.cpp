/*
 * Keeps one process-wide table from PostScript name to font file behind a mutex and builds font
 * values against it. A named font is made only when its name is in the table, while a system font
 * skips the table and gets a fixed name for its weight. Fonts carry no path, so the file is looked
 * up by name through fontFile.
 */
#include "platform/uikit/text/UIFont.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace uikit {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::filesystem::path, std::less<>> files;
};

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
    // isRegistered takes and releases the lock itself, as the mutex is not recursive; names are
    // never removed, so the answer still holds afterwards.
    if (!isRegistered(postScriptName)) return std::nullopt;
    return UIFont(postScriptName, size, false, Weight::regular);
}

UIFont UIFont::systemFont(CGFloat size, Weight weight) { return UIFont(systemName(weight), size, true, weight); }

bool UIFont::registerFont(const std::string& postScriptName, const std::filesystem::path& fontFile) {
    std::lock_guard lock(registry().mutex);
    return registry().files.emplace(postScriptName, fontFile).second;
}

bool UIFont::isRegistered(const std::string& postScriptName) {
    std::lock_guard lock(registry().mutex);
    return registry().files.contains(postScriptName);
}

std::optional<std::filesystem::path> UIFont::fontFile(const std::string& postScriptName) {
    std::lock_guard lock(registry().mutex);
    const auto it = registry().files.find(postScriptName);
    if (it == registry().files.end()) return std::nullopt;
    // The path is copied while the lock is held.
    return it->second;
}

UIFont UIFont::withSize(CGFloat size) const { return UIFont(fontName_, size, isSystem_, weight_); }

std::string UIFont::description() const {
    char size[32];
    // %g drops trailing zeros: 17 gives "17pt", 12.5 gives "12.5pt".
    std::snprintf(size, sizeof size, "%gpt", pointSize_);
    return fontName_ + " " + size;
}

}  // namespace uikit
