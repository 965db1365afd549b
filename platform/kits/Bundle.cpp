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

const Bundle& Bundle::main() { return mainBundle(); }

void Bundle::setMain(Bundle bundle) { mainBundle() = std::move(bundle); }

std::string machineIdentifier() {
    utsname name{};
    if (::uname(&name) != 0) return {};
    return name.machine;
}

}  // namespace kits
