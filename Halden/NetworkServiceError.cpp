/*
 * Named constructors that fix the code for each case: 0 for a bare text, -1009 for no internet,
 * the caller's code for a message.
 */
#include "Halden/NetworkServiceError.h"

namespace halden {

NetworkServiceError NetworkServiceError::text(std::string text) { return {Case::text, std::move(text), 0}; }

NetworkServiceError NetworkServiceError::noInternetConnection(std::string message) {
    return {Case::noInternetConnection, std::move(message), noInternetConnectionCode};
}

NetworkServiceError NetworkServiceError::message(std::string message, int code) {
    return {Case::message, std::move(message), code};
}

}  // namespace halden
