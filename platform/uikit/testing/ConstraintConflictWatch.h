#pragma once

#include "platform/core/Log.h"

namespace uikit {

// Fails the running test at each constraint conflict that the layout reports ("Unable to simultaneously satisfy
// constraints: dropping …") while it lives, whether the test captures the console or not: a conflict drops a
// constraint the screen relies on, so none may pass unseen.
class ConstraintConflictWatch {
public:
    ConstraintConflictWatch();

private:
    platform::ScopedLogWatch watch_;
};

}  // namespace uikit
