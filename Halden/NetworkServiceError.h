#pragma once

#include <string>

namespace halden {

// The error of every gateway operation and of the raw download.
class NetworkServiceError {
public:
    enum class Case {
        // Only a text: an answer that could not be read, or a result the caller could not build from it.
        text,
        // No network: no route out, or no name could be resolved.
        noInternetConnection,
        // A text with a code: an HTTP status from the server, or -1 for failures the system raises itself.
        message,
    };

    static constexpr int noInternetConnectionCode = -1009;
    static constexpr int messageCode = -1;

    static NetworkServiceError text(std::string text);
    static NetworkServiceError noInternetConnection(std::string message = "No internet connection");
    static NetworkServiceError message(std::string message, int code = messageCode);

    Case errorCase() const { return case_; }
    int code() const { return code_; }
    // The text shown to the user.
    const std::string& description() const { return description_; }

    bool operator==(const NetworkServiceError&) const = default;

private:
    NetworkServiceError(Case errorCase, std::string description, int code)
        : case_(errorCase), description_(std::move(description)), code_(code) {}

    Case case_;
    std::string description_;
    int code_;
};

}  // namespace halden
