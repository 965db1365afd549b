#pragma once

#include "Corvel/Common/Codecs.h"

namespace corvel {

// A query for the customer's contracts.
struct ContractsListParams {
    // Never fails; reads nothing.
    static MappingResult<ContractsListParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
