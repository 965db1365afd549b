#pragma once

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Corvel/Common/Json.h"
#include "Corvel/Common/MappingResult.h"
#include "server/Answer.h"
#include "server/store/Database.h"
#include "server/store/StoreRequest.h"

namespace loopback {

// A refusal: the request's transaction is rolled back and the client gets {"message": message} with `status`
// and `headers`.
struct ApiError {
    int status;
    std::string message;
    std::vector<std::pair<std::string, std::string>> headers{};
};

[[noreturn]] inline void refuse(int status, std::string message) { throw ApiError{status, std::move(message)}; }

// A password digest derived with a salt (PBKDF2), and what it was derived from.
struct DerivedPassword {
    std::string password;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

// Thrown by a handler's first run that needs a password derived: the store derives it without holding its lock.
struct DerivationNeeded {
    std::string password;
    std::vector<unsigned char> salt;
};

// What every handler is given: the store's connection inside the request's transaction, the request and the
// signed-in account (empty on the routes that need none).
struct Context {
    Database& db;
    const StoreRequest& request;
    // Seconds since 1970 on the store's clock.
    std::int64_t now;
    std::chrono::seconds accessTokenLifetime;
    std::chrono::seconds refreshTokenLifetime;
    // "https://" + host, for addresses the store hands out.
    std::string origin;
    // Where the documents and images lie, under their paths relative to the web files address.
    std::filesystem::path webFolder;
    // The server's secret that one-time codes are kept keyed with.
    const std::vector<unsigned char>& codeKey;
    // Records a one-time code for delivery.
    std::function<void(const std::string& recipient, const std::string& purpose, const std::string& code)> deliver;
    // The derivation the handler asked for in its run before, if any.
    const std::optional<DerivedPassword>& derived;
    std::string accountId{};
    // The body once body() has read it.
    std::optional<corvel::Json> parsedBody{};

    // A handler that needs a password derived runs twice. Deriving is slow, so that the first run asks for it
    // (the call throws DerivationNeeded), the store commits what that run did, derives without holding its lock
    // and runs the handler again, where the same call answers at once. What a handler does before asking, it
    // does again in its second run, except what it does only while firstRun().
    bool firstRun() const { return !derived; }
    // The hash of `password` with `salt`.
    std::vector<unsigned char> passwordHash(std::string_view password, const std::vector<unsigned char>& salt) const;
    // The hash of a new `password` with a new random salt, and that salt.
    DerivedPassword newPasswordHash(std::string_view password) const;

    // The body as a JSON object; anything else is refused with 400.
    const corvel::Json& body();
    // A path or query argument as one safe path component; missing, empty, "/" or ".." are refused with 400.
    std::string argument(std::string_view name) const;
    // The same for an argument that may be left out or empty.
    std::optional<std::string> optionalArgument(std::string_view name) const;

    // A record read from the body, or a refusal naming the field that did not read.
    template <class T>
    T read(const corvel::MappingResult<T>& result) {
        if (!result) refuse(400, "Bad request: " + result.failure().description());
        return result.value();
    }
};

// The content of a stored document or image by its path relative to the web files address ("/docs/a.pdf").
std::string readWebFile(const Context& context, const std::string& path);

}  // namespace loopback
