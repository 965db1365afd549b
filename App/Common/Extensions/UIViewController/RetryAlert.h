#pragma once

#include <string>

#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "platform/rx/Observable.h"

// An error the customer can try again: the common alert titled with the localised "common_error" and `message`,
// with a retry button (the localised "launch_retry_title") besides cancel. A tap on the background does not close
// it, so the answer is always one of the two buttons.
rx::Observable<VedraAlertController::ResultAction> showErrorOfferingRetry(const std::string& message);
