/*
 * Picks a localisation key by request status and returns that key's text.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Common/RequestStatusTitle.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"

std::string requestStatusTitle(corvel::RequestStatus status) {
    switch (status) {
        case corvel::RequestStatus::created: return LocalizationService::localized("requestStatus_created_title");
        case corvel::RequestStatus::processing: return LocalizationService::localized("requestStatus_processing_title");
        case corvel::RequestStatus::cancelled: return LocalizationService::localized("requestStatus_cancelled_title");
        case corvel::RequestStatus::completed: return LocalizationService::localized("requestStatus_completed_title");
    }
    // Reached only by a value outside the four cases, which gets an empty title. Without a default
    // case, compilers can warn when a new status isn't handled.
    return {};
}
