/*
 * Words an error according to the alternative its variant holds.
 */
#include "App/Common/CommonError.h"

std::string CommonError::description() const {
    if (const auto* message = std::get_if<Message>(&value_)) return message->text;
    return "Self is deinitialized";
}
