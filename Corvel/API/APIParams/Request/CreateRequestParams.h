#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Json.h"

namespace corvel {

// A new request made from the cart as the server holds it: pickup at an office, or delivery to the address given.
struct CreateRequestParams {
    std::optional<std::string> officeId{};
    std::optional<std::string> contractId{};
    std::optional<std::string> deliveryAddress{};
    std::optional<std::string> deliveryComment{};

    Json encode() const;
};

}  // namespace corvel
