#pragma once

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Corvel/Common/Json.h"
#include "Corvel/Common/MappingResult.h"
#include "server/Answer.h"
#include "server/store/Database.h"
#include "server/store/StoreRequest.h"

namespace loopback {

// A refusal: the request's transaction is rolled back and the client gets {"message": message} with `status`.
struct ApiError {
    int status;
    std::string message;
};

[[noreturn]] inline void refuse(int status, std::string message) { throw ApiError{status, std::move(message)}; }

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
    // Records a one-time code for delivery.
    std::function<void(const std::string& recipient, const std::string& purpose, const std::string& code)> deliver;
    std::string accountId{};
    // The body once body() has read it.
    std::optional<corvel::Json> parsedBody{};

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
