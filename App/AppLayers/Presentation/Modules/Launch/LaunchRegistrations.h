#pragma once

#include "platform/di/Container.h"

// The launch screen's part of the services pass: a new start-up loader for every launch, over the shared services.
void registerLaunch(di::Container& container);
