#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Json.h"

namespace corvel {

// A question from the feedback form, possibly about one order, with the address for the answer.
struct CreateQuestionParams {
    std::optional<std::string> orderId{};
    std::string question;
    std::optional<std::string> email{};

    Json encode() const;
};

}  // namespace corvel
