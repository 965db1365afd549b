#pragma once

#include <optional>

#include "Corvel/Request/Applicant.h"
#include "Corvel/Request/RequestFilterModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"

// What the requests flow feeds the request filter and follows of it. The screen never pops itself.
class RequestFilterModuleProtocol {
public:
    struct ModuleInput {
        // The list's current filter, fed once per visit.
        rx::BehaviorRelay<std::optional<corvel::RequestFilterModel>> requestFilter{std::nullopt};
        // An applicant chosen on the applicant list.
        rx::BehaviorRelay<std::optional<corvel::Applicant>> applicant{std::nullopt};
    };
    struct ModuleOutput {
        // Open the applicant list with this preselection.
        rx::PublishRelay<std::optional<corvel::Applicant>> changeRequest;
        // The filter to apply; none shows the customer's own requests.
        rx::PublishRelay<std::optional<corvel::RequestFilterModel>> changedFilter;
    };

    virtual ~RequestFilterModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
