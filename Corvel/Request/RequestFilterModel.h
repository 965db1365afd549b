#pragma once

#include <optional>
#include <vector>

#include "Corvel/Request/Applicant.h"
#include "Corvel/Request/RequestStatus.h"

namespace corvel {

// The filter that the request list applies: whose requests, and which statuses (none means every status).
struct RequestFilterModel {
    std::optional<Applicant> responsiblePerson{};
    std::optional<std::vector<RequestStatus>> statusList{};
};

}  // namespace corvel
