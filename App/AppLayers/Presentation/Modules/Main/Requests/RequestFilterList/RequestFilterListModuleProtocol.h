#pragma once

#include <optional>

#include "Corvel/Request/Applicant.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"

// What the requests flow feeds the applicant list and follows of it.
class RequestFilterListModuleProtocol {
public:
    struct ModuleInput {
        // The applicant to mark; each value accepted after creation loads the list.
        rx::BehaviorRelay<std::optional<corvel::Applicant>> applicantRequest{std::nullopt};
    };
    struct ModuleOutput {
        rx::PublishRelay<corvel::Applicant> applicantRequest;
    };

    virtual ~RequestFilterListModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
