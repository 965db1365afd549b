/*
 * Builds the addresses of the server's files by joining text, starting from a host that the app's
 * bundle can override.
 */
#include "App/Common/Extensions/ServerAddress.h"

#include "platform/kits/Bundle.h"

std::string serverHost() { return kits::Bundle::main().infoValue("VedraServerHost").value_or(defaultServerHost); }

std::string serverFilesAddress(std::string_view host) {
    return "https://" + std::string(host) + "/api/files/web";
}

std::string serverFileAddress(std::string_view filesAddress, std::string_view path) {
    std::string address(filesAddress);
    address.reserve(filesAddress.size() + path.size() + 1);
    if (!path.starts_with('/')) address += '/';
    for (std::size_t i = 0; i < path.size(); ++i) {
        address += path[i];
        // Skipping the second slash keeps it from pairing with a third: "a///b" gives "/a//b".
        if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') ++i;
    }
    return address;
}
