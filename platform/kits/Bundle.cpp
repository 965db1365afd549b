/*
 * Finds information values and resource files of a bundle, and holds the main bundle in one
 * process-wide static object. setMain assigns over the very object that main hands out by
 * reference, so it must not run while another thread reads it. An absent value or resource comes
 * back as an empty optional.
 */
#include "platform/kits/Bundle.h"

#include <sys/utsname.h>

namespace kits {
namespace {

Bundle& mainBundle() {
    static Bundle bundle;
    return bundle;
}

}  // namespace

std::optional<std::string> Bundle::infoValue(std::string_view key) const {
    auto found = info.find(key);
    if (found == info.end()) return std::nullopt;
    return found->second;
}

std::optional<std::filesystem::path> Bundle::path(std::string_view name, std::string_view type) const {
    if (resourceDirectory.empty() || name.empty()) return std::nullopt;
    // "logo" and "png" give "logo.png"; an empty type adds no dot.
    const std::string file = type.empty() ? std::string(name) : std::string(name) + '.' + std::string(type);
    // A resource name is one file name, never a way out of the folder.
    if (file.find('/') != std::string::npos || file == "." || file == "..") return std::nullopt;
    std::vector<std::filesystem::path> candidates{resourceDirectory / file};
    for (const auto& language : preferredLocalizations) {
        if (language.find('/') == std::string::npos && !language.starts_with('.')) {
            candidates.push_back(resourceDirectory / (language + ".lproj") / file);
        }
    }
    candidates.push_back(resourceDirectory / "Base.lproj" / file);
    for (const auto& candidate : candidates) {
        std::error_code error;
        // The error argument keeps a failed check from throwing: that candidate counts as absent
        // and the search moves on.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

const Bundle& Bundle::main() { return mainBundle(); }

void Bundle::setMain(Bundle bundle) { mainBundle() = std::move(bundle); }

std::string machineIdentifier() {
    utsname name{};
    if (::uname(&name) != 0) return {};
    return name.machine;
}

}  // namespace kits
