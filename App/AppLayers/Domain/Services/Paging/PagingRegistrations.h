#pragma once

#include "platform/di/Container.h"

// The list loaders and whole-list fetchers, in the services pass. Each is built afresh for every resolution, so
// every screen pages its own list.
void registerPaging(di::Container& container);
