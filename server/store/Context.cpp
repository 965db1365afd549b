/*
 * Gives handlers checked input and password hashes, and turns bad input into an ApiError throw.
 * body() parses once and keeps the result, while both password calls answer only from `derived`
 * and otherwise throw DerivationNeeded, which ends the run there.
 */
#include "server/store/Context.h"

#include <fstream>
#include <sstream>

#include "server/store/Secrets.h"

namespace loopback {
namespace {

// Separators and NUL are refused anywhere in the value, but dots only when they are the whole of
// it: ".." fails and "a..b" passes.
std::string checkedComponent(std::string_view name, const std::string& value) {
    if (value.empty() || value == "." || value == ".." || value.find('/') != std::string::npos ||
        value.find('\\') != std::string::npos || value.find('\0') != std::string::npos) {
        refuse(400, "Bad request: \"" + std::string(name) + "\" is not a valid id");
    }
    return value;
}

}  // namespace

const corvel::Json& Context::body() {
    if (!parsedBody) {
        auto parsed = corvel::parseJson(request.body);
        if (!parsed) refuse(400, "Bad request: the body is not JSON");
        if (!parsed->is_object()) refuse(400, "Bad request: the body is not a JSON object");
        parsedBody = std::move(parsed);
    }
    return *parsedBody;
}

std::string Context::argument(std::string_view name) const {
    const auto found = request.arguments.find(name);
    if (found == request.arguments.end()) refuse(400, "Bad request: \"" + std::string(name) + "\" is missing");
    return checkedComponent(name, found->second);
}

std::optional<std::string> Context::optionalArgument(std::string_view name) const {
    const auto found = request.arguments.find(name);
    if (found == request.arguments.end()) return std::nullopt;
    // An empty value stays distinct from an absent one and must skip checkedComponent, which would
    // refuse it.
    if (found->second.empty()) return std::string();
    return checkedComponent(name, found->second);
}

std::vector<unsigned char> Context::passwordHash(std::string_view password, const std::vector<unsigned char>& salt) const {
    if (derived && derived->password == password && derived->salt == salt) return derived->hash;
    throw DerivationNeeded{std::string(password), salt};
}

// Matches on the password alone: the salt is random, so comparing it with a fresh one would never
// succeed and the second run would ask again.
DerivedPassword Context::newPasswordHash(std::string_view password) const {
    if (derived && derived->password == password) return *derived;
    throw DerivationNeeded{std::string(password), randomBytes(16)};
}

// relative_path() drops the leading slash; an absolute right-hand side of `/` would replace
// webFolder altogether.
std::string readWebFile(const Context& context, const std::string& path) {
    // Paths come from the store's own rows, never from the request.
    std::ifstream file(context.webFolder / std::filesystem::path(path).relative_path(), std::ios::binary);
    if (!file) refuse(404, "Нет такого документа");
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace loopback
