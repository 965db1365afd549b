#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The server's answer to the start of a payment: the address of the payment page, opened unchanged.
struct InitPaymentResponce {
    std::string formUrl;

    static MappingResult<InitPaymentResponce> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
